# The fuzz targets, one per reader of outside data; fuzz/<name>.cpp is the target fuzz_<name>.
set(COMPLINE_FUZZ_TARGETS scene prefab clip terms layers physics timeline command_line settings_db)
