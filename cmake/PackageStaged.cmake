# Run by CPack on the staged files before they are packaged.  The build's own
# install manifest comes back (see PackageBefore.cmake), or goes, if the build
# had none.  A build made for /usr/local has its library in lib/; the package
# puts it into the multiarch folder (lib/<triplet>/), where Debian keeps
# libraries.
set(manifest ${CPACK_DOLVAN_BUILD_DIR}/install_manifest.txt)
file(REMOVE ${manifest})
if(EXISTS ${manifest}.kept)
  file(RENAME ${manifest}.kept ${manifest})
endif()

if(NOT CPACK_DOLVAN_MULTIARCH OR NOT CPACK_DOLVAN_LIBDIR STREQUAL "lib")
  return()   # no triplet, or the build's library folder is already the one
endif()
set(staged ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/lib)
if(NOT EXISTS ${staged}/libdolvan.so)
  message(FATAL_ERROR "the library was not staged in ${staged}")
endif()
file(MAKE_DIRECTORY ${staged}/${CPACK_DOLVAN_MULTIARCH})
file(RENAME ${staged}/libdolvan.so ${staged}/${CPACK_DOLVAN_MULTIARCH}/libdolvan.so)
