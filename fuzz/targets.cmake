qv_fuzz_target(load_game DEPS qv_game)
