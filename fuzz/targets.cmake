qv_fuzz_target(campaign_settings DEPS qv_game)
qv_fuzz_target(load_game DEPS qv_game)
qv_fuzz_target(build_world DEPS qv_game)
