# Turns a file into a C++ byte array at build time, so assets such as the UI font travel inside
# the program. discturf_embed_file(target file symbol) compiles into target
#   namespace engine::embedded { extern const unsigned char symbol[]; extern const std::size_t symbolSize; }
# The same file run as a script (cmake -P) writes the generated source; nothing is downloaded.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${INPUT}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  if(hexLength EQUAL 0)
    message(FATAL_ERROR "EmbedFile: ${INPUT} is empty")
  endif()
  # 32 hex digits (16 bytes) per line, each byte as 0xNN.
  string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])"
         "\\1\n" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  file(WRITE "${OUTPUT}.tmp"
       "// Generated from ${INPUT} by cmake/EmbedFile.cmake; do not edit.\n"
       "#include <cstddef>\n\nnamespace engine::embedded {\n"
       "extern const unsigned char ${SYMBOL}[] = {\n${bytes}\n};\n"
       "extern const std::size_t ${SYMBOL}Size = sizeof(${SYMBOL});\n"
       "} // namespace engine::embedded\n")
  file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
  return()
endif()

set(DISCTURF_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(discturf_embed_file target file symbol)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "discturf_embed_file: ${file} does not exist (needed for ${symbol} of ${target})")
  endif()
  set(out ${CMAKE_BINARY_DIR}/embedded/${symbol}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${out} -DSYMBOL=${symbol} -P ${DISCTURF_EMBED_SCRIPT}
    DEPENDS ${file} ${DISCTURF_EMBED_SCRIPT}
    COMMENT "Embedding ${file} as ${symbol}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
