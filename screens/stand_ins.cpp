// Stand-ins: screens whose code is not built yet. Each body does nothing, or gives the
// answer that makes its caller do nothing; each is replaced by its screen's code when
// that is built.

