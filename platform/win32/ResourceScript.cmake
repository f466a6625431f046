# Writes the resource script of a Windows program from resources/ (run at
# build time by kaimoji_win32_resources):
#   - the string table: each string_<id>.txt (UTF-8) as string <id>;
#   - HELPTEXT of type "TEXT": helptext.txt, its bytes as they stand;
#   - icon 2 from icon2.xpm, as a 32 x 32 icon in 16 colours;
#   - the version data of version_info.h;
#   - the application manifest MANIFEST as resource 1 of type 24 (RT_MANIFEST).
# The dialog templates are not here: the framework builds them in memory from
# the same templates the model uses.
#
#   cmake -DRESOURCES=<resources folder> -DMANIFEST=<file.manifest> -DWORK=<scratch folder> -DOUT=<file.rc>
#         -P ResourceScript.cmake

cmake_policy(VERSION 3.25)
file(MAKE_DIRECTORY ${WORK})
set(rc "// Generated from ${RESOURCES}; do not edit.\n")

# --- helpers ------------------------------------------------------------

# Two hexadecimal digits per byte of a file.
function(read_hex file out)
  file(READ ${file} hex HEX)
  set(${out} ${hex} PARENT_SCOPE)
endfunction()

# A list of byte values as resource data: little-endian 16-bit words.
function(bytes_to_words bytes out)
  list(LENGTH bytes count)
  math(EXPR odd "${count} % 2")
  if(odd)
    list(APPEND bytes 0)
    math(EXPR count "${count} + 1")
  endif()
  set(text "")
  set(column 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET bytes ${i} low)
    list(GET bytes ${j} high)
    math(EXPR word "${low} + ${high} * 256" OUTPUT_FORMAT HEXADECIMAL)
    string(APPEND text "${word},")
    math(EXPR column "${column} + 1")
    if(column EQUAL 12)
      string(APPEND text "\n  ")
      set(column 0)
    endif()
  endforeach()
  string(REGEX REPLACE ",[ \n]*$" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A 32-bit value as four little-endian bytes, appended to list `var`.
macro(append_dword var value)
  math(EXPR b0 "(${value}) & 255")
  math(EXPR b1 "((${value}) >> 8) & 255")
  math(EXPR b2 "((${value}) >> 16) & 255")
  math(EXPR b3 "((${value}) >> 24) & 255")
  list(APPEND ${var} ${b0} ${b1} ${b2} ${b3})
endmacro()

macro(append_word var value)
  math(EXPR b0 "(${value}) & 255")
  math(EXPR b1 "((${value}) >> 8) & 255")
  list(APPEND ${var} ${b0} ${b1})
endmacro()

# --- the string table -----------------------------------------------------

file(GLOB string_files ${RESOURCES}/string_*.txt)
list(SORT string_files)
string(APPEND rc "\nSTRINGTABLE\nBEGIN\n")
foreach(file ${string_files})
  get_filename_component(name ${file} NAME_WE)
  string(REGEX REPLACE "^string_" "" id ${name})
  set(utf16 ${WORK}/${name}.utf16)
  execute_process(COMMAND iconv -f UTF-8 -t UTF-16LE -o ${utf16} ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${file} is no UTF-8 text")
  endif()
  read_hex(${utf16} hex)
  # Each code unit as \xHHHH, so no byte depends on the resource compiler's code page.
  string(REGEX REPLACE "(..)(..)" "\\\\x\\2\\1" escaped "${hex}")
  string(APPEND rc "  ${id}, L\"${escaped}\"\n")
endforeach()
string(APPEND rc "END\n")

# --- the help text ----------------------------------------------------------

string(APPEND rc "\nHELPTEXT TEXT \"${RESOURCES}/helptext.txt\"\n")

# --- icon 2 -----------------------------------------------------------------

file(STRINGS ${RESOURCES}/icon2.xpm lines REGEX "^\"")
set(rows "")
foreach(line ${lines})
  string(REGEX REPLACE "^\"(.*)\",?$" "\\1" row "${line}")
  list(APPEND rows "${row}")
endforeach()
list(GET rows 0 header)
string(REPLACE " " ";" header "${header}")
list(GET header 0 width)
list(GET header 1 height)
list(GET header 2 colours)
list(GET header 3 chars)
if(NOT width EQUAL 32 OR NOT height EQUAL 32 OR colours GREATER 16 OR NOT chars EQUAL 1)
  message(FATAL_ERROR "icon2.xpm: a 32 x 32 picture of up to 16 colours, one character per pixel, expected")
endif()

# Palette: the XPM's colours in order; "None" is transparent (black under the mask).
set(keys "")
set(palette "")
set(transparent "")
math(EXPR last_colour "${colours}")
foreach(i RANGE 1 ${last_colour})
  list(GET rows ${i} definition)
  string(SUBSTRING "${definition}" 0 1 key)
  string(SUBSTRING "${definition}" 1 -1 value)
  string(STRIP "${value}" value)
  list(APPEND keys "${key}")
  if(value MATCHES "^c +[Nn]one$")
    set(transparent "${key}")
    list(APPEND palette 0 0 0 0)
  elseif(value MATCHES "^c +#(..)(..)(..)$")
    math(EXPR r "0x${CMAKE_MATCH_1}")
    math(EXPR g "0x${CMAKE_MATCH_2}")
    math(EXPR b "0x${CMAKE_MATCH_3}")
    list(APPEND palette ${b} ${g} ${r} 0)
  else()
    message(FATAL_ERROR "icon2.xpm: colour '${definition}' not understood")
  endif()
endforeach()
foreach(i RANGE ${colours} 15)
  if(i LESS 16)
    list(APPEND palette 0 0 0 0)
  endif()
endforeach()

# Rows bottom-up: the colour picture (4 bits a pixel), then the mask (1 bit a pixel, 1 = transparent).
set(picture "")
set(mask "")
math(EXPR first_row "${colours} + 1")
foreach(y RANGE 31 0 -1)
  math(EXPR at "${first_row} + ${y}")
  list(GET rows ${at} row)
  set(mask_bits 0)
  foreach(x RANGE 0 31)
    string(SUBSTRING "${row}" ${x} 1 key)
    list(FIND keys "${key}" index)
    if(index LESS 0)
      message(FATAL_ERROR "icon2.xpm: pixel '${key}' has no colour")
    endif()
    math(EXPR odd "${x} % 2")
    if(odd)
      math(EXPR byte "${high} * 16 + ${index}")
      list(APPEND picture ${byte})
    else()
      set(high ${index})
    endif()
    if("${key}" STREQUAL "${transparent}")
      math(EXPR mask_bits "${mask_bits} | (1 << (31 - ${x}))")
    endif()
  endforeach()
  # Mask rows are read most significant bit first: big-endian bytes.
  math(EXPR m0 "(${mask_bits} >> 24) & 255")
  math(EXPR m1 "(${mask_bits} >> 16) & 255")
  math(EXPR m2 "(${mask_bits} >> 8) & 255")
  math(EXPR m3 "${mask_bits} & 255")
  list(APPEND mask ${m0} ${m1} ${m2} ${m3})
endforeach()

set(image "")
append_dword(image 40)   # BITMAPINFOHEADER
append_dword(image 32)   # width
append_dword(image 64)   # height: the picture and the mask
append_word(image 1)     # planes
append_word(image 4)     # bits per pixel
append_dword(image 0)    # no compression
append_dword(image 640)  # 512 bytes of picture, 128 of mask
append_dword(image 0)
append_dword(image 0)
append_dword(image 0)
append_dword(image 0)
list(APPEND image ${palette} ${picture} ${mask})
list(LENGTH image image_size)
bytes_to_words("${image}" image_words)

set(group "")
append_word(group 0)  # GRPICONDIR
append_word(group 1)  # icons
append_word(group 1)  # one image
list(APPEND group 32 32 16 0)  # width, height, colours, reserved
append_word(group 1)  # planes
append_word(group 4)  # bits per pixel
append_dword(group ${image_size})
append_word(group 1)  # the image's resource id
bytes_to_words("${group}" group_words)

string(APPEND rc "\n// Icon 2: its one image (RT_ICON 1) and its directory (RT_GROUP_ICON 2).\n")
string(APPEND rc "1 3\nBEGIN\n  ${image_words}\nEND\n")
string(APPEND rc "2 14\nBEGIN\n  ${group_words}\nEND\n")

# --- version data -------------------------------------------------------------

file(READ ${RESOURCES}/version_info.h info)
function(version_of field out)
  if(NOT info MATCHES "\\.${field} = {([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)}")
    message(FATAL_ERROR "version_info.h: no ${field}")
  endif()
  set(${out} "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},${CMAKE_MATCH_4}" PARENT_SCOPE)
endfunction()
function(field_of field pattern out)
  if(NOT info MATCHES "\\.${field} = ${pattern},")
    message(FATAL_ERROR "version_info.h: no ${field}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
version_of(fileVersion file_version)
version_of(productVersion product_version)
field_of(fileType "\"([^\"]*)\"" file_type)
field_of(operatingSystem "\"([^\"]*)\"" operating_system)
field_of(fileFlags "([0-9x]+)" file_flags)
field_of(language "(0x[0-9A-Fa-f]+)" language)
field_of(codePage "(0x[0-9A-Fa-f]+)" code_page)

# The version data's numbers for the names version_info.h gives.
set(VFT_application 0x1)
set(VOS_16-bit_Windows 0x1)
string(REPLACE " " "_" os_key "${operating_system}")
if(NOT DEFINED VFT_${file_type} OR NOT DEFINED VOS_${os_key})
  message(FATAL_ERROR "version_info.h: file type '${file_type}' or system '${operating_system}' unknown")
endif()
math(EXPR language_value "${language}")
math(EXPR code_page_value "${code_page}")
math(EXPR block "${language_value} * 65536 + ${code_page_value}" OUTPUT_FORMAT HEXADECIMAL)
string(SUBSTRING "${block}" 2 -1 block)
string(LENGTH "${block}" digits)
while(digits LESS 8)
  string(PREPEND block "0")
  math(EXPR digits "${digits} + 1")
endwhile()
string(TOUPPER "${block}" block)

string(APPEND rc "\n1 VERSIONINFO\n"
  "FILEVERSION ${file_version}\n"
  "PRODUCTVERSION ${product_version}\n"
  "FILEFLAGSMASK 0x3F\n"
  "FILEFLAGS ${file_flags}\n"
  "FILEOS ${VOS_${os_key}}\n"
  "FILETYPE ${VFT_${file_type}}\n"
  "FILESUBTYPE 0\n"
  "BEGIN\n"
  "  BLOCK \"StringFileInfo\"\n  BEGIN\n    BLOCK \"${block}\"\n    BEGIN\n")
string(REGEX MATCHALL "{\"[A-Za-z]+\", \"[^\"]*\"}" pairs "${info}")
foreach(pair ${pairs})
  string(REGEX REPLACE "{\"([A-Za-z]+)\", \"([^\"]*)\"}" "      VALUE \"\\1\", \"\\2\"\n" line "${pair}")
  string(APPEND rc "${line}")
endforeach()
string(APPEND rc "    END\n  END\n"
  "  BLOCK \"VarFileInfo\"\n  BEGIN\n    VALUE \"Translation\", ${language}, ${code_page}\n  END\n"
  "END\n")

# --- the manifest ------------------------------------------------------------

string(APPEND rc "\n1 24 \"${MANIFEST}\"\n")

file(WRITE ${OUT}.new "${rc}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
