# Desktop integration: file-type registration and the single running instance.
target_sources(zelvan_framework PRIVATE)
