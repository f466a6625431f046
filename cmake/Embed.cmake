# kaimoji_embed(<target> <symbol> <file> [FROM_UTF8])
#
# Compiles the bytes of <file> into <target> as
#   extern const unsigned char <symbol>[];  extern const std::size_t <symbol>_size;
# followed by one NUL byte that the size does not count, so a text can be read as C string.
# With FROM_UTF8 the file is kept readable as UTF-8 in the tree and converted to
# code page 932 at build time, so the program only ever holds Shift-JIS bytes.
function(kaimoji_embed target symbol file)
  cmake_parse_arguments(ARG "FROM_UTF8" "" "" ${ARGN})
  get_filename_component(src ${file} ABSOLUTE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embed_${symbol}.cpp)
  set(bytes ${src})
  set(steps)
  if(ARG_FROM_UTF8)
    set(bytes ${CMAKE_CURRENT_BINARY_DIR}/embed_${symbol}.sjis)
    list(APPEND steps COMMAND iconv -f UTF-8 -t CP932 -o ${bytes} ${src})
  endif()
  add_custom_command(OUTPUT ${out}
    ${steps}
    COMMAND ${CMAKE_COMMAND} -DIN=${bytes} -DOUT=${out} -DSYMBOL=${symbol}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedWrite.cmake
    DEPENDS ${src} ${PROJECT_SOURCE_DIR}/cmake/EmbedWrite.cmake
    COMMENT "Embedding ${file} as ${symbol}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
