# Tests of the desktop integration (file-type registration, single instance).
