# Writes the bytes of INPUT into OUTPUT as a C++ array NAME and its size
# NAME_size, for files the program carries inside itself.
#   cmake -DINPUT=file.png -DOUTPUT=file.cpp -DNAME=Symbol -P EmbedFile.cmake
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," array "${bytes}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    "
       array "${array}")
file(WRITE "${OUTPUT}"
  "// Generated from ${INPUT} by EmbedFile.cmake; do not edit.\n"
  "#include <cstddef>\n\n"
  "extern const unsigned char ${NAME}[] = {\n    ${array}\n};\n"
  "extern const std::size_t ${NAME}_size = ${size};\n")
