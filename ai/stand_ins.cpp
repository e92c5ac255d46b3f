// Stand-ins: the computer opponent's theatre-planning services whose code is not built
// yet. Each body does nothing (or finds nothing), so the turn runs on without it; each
// is replaced by its planning code when that is built.
