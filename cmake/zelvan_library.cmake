# zelvan_library(NAME source... [LINKS item...]): the static library zelvan_NAME of a folder,
# also known as zelvan::NAME, whose users include its headers by their names. The LINKS are
# public, those after a PRIVATE among them excepted.
function(zelvan_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS")
    add_library(zelvan_${name} STATIC ${arg_UNPARSED_ARGUMENTS})
    add_library(zelvan::${name} ALIAS zelvan_${name})
    target_include_directories(zelvan_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(zelvan_${name} PUBLIC ${arg_LINKS})
endfunction()
