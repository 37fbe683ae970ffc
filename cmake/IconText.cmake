# Writes the Tcl text that gives Tk's windows dolvan's icon: one call of
# dolvan::SetIcon with the PNG files, in the order given, as hexadecimal text.
# Run as: cmake -DOUTPUT=... "-DIMAGES=a.png;b.png" -P IconText.cmake
set(text "# Generated from dolvan's icon images; do not edit.\ndolvan::SetIcon")
foreach(image ${IMAGES})
  file(READ "${image}" bytes HEX)
  string(APPEND text " \\\n    ${bytes}")
endforeach()
file(WRITE "${OUTPUT}.tmp" "${text}\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
