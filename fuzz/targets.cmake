qv_fuzz_target(campaign_settings DEPS qv_game)
