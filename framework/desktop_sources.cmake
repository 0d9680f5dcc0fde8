# Desktop integration: file-type registration and the single running instance.
target_sources(zelvan_framework PRIVATE
    command_line.cpp
    command_line.h
    shell_registration.cpp
    shell_registration.h
    single_instance.cpp
    single_instance.h
)
