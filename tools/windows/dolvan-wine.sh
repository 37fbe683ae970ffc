#!/bin/sh
# The unpacked zip's dolvan.exe (or, named by DOLVAN_WINDOWS_COMMAND, another
# program of its bin folder) under Wine, called as the integration runner
# calls a binary: tools/windows/dolvan-wine.sh WORD...
# DOLVAN_WINDOWS_BIN names the folder.  DOLVAN_WINDOWS_WRAP, when set, names
# a Windows program that runs it (the tests' read_box.exe).
bin=${DOLVAN_WINDOWS_BIN:?the bin folder of the unpacked zip}
exec wine ${DOLVAN_WINDOWS_WRAP:+"$DOLVAN_WINDOWS_WRAP"} "$bin/${DOLVAN_WINDOWS_COMMAND:-dolvan.exe}" "$@"
