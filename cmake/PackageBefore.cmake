# Run by CPack before it stages the files for a package: the staging
# installation writes its own install_manifest.txt (naming the package's /usr
# paths) over the build's, so the build's is put aside; PackageStaged.cmake
# puts it back.
set(manifest ${CPACK_DOLVAN_BUILD_DIR}/install_manifest.txt)
file(REMOVE ${manifest}.kept)
if(EXISTS ${manifest})
  file(RENAME ${manifest} ${manifest}.kept)
endif()
