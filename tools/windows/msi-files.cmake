# Writes the installer's list of files (a WiX fragment, for dolvan.wxs) from a
# staged folder: one component per file, under the installation folder, in
# the folders the stage has, with the component group StagedFiles.  Each
# component's GUID and each identifier is derived from the file's path in the
# stage, so that they stay the same from build to build.  File sources are
# written as STAGE_SOURCE (the stage as wixl is to find it) and the path.
#   cmake -DSTAGE=folder -DSTAGE_SOURCE=path "-DFOLDERS=bin;lib" -DOUTPUT=file.wxs -P msi-files.cmake
set(kNamespace 74D0FED2-F201-43EB-A14E-D10C7125BF9D)  # dolvan's, for GUIDs from paths

get_filename_component(STAGE "${STAGE}" ABSOLUTE BASE_DIR "$ENV{PWD}")

function(identifier prefix path result)  # an identifier of the path for WiX: a letter and an MD5
  string(MD5 digest "${path}")
  set(${result} "${prefix}${digest}" PARENT_SCOPE)
endfunction()

function(escaped text result)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# The Directory element of the folder at path (relative to the stage), with
# everything in it, indented by indent.
function(folder_element path indent result)
  get_filename_component(name "${path}" NAME)
  escaped("${name}" name)
  identifier(d "${path}" id)
  set(text "${indent}<Directory Id=\"${id}\" Name=\"${name}\">\n")
  file(GLOB entries LIST_DIRECTORIES true RELATIVE "${STAGE}/${path}" "${STAGE}/${path}/*")
  list(SORT entries)
  foreach(entry ${entries})
    if(IS_DIRECTORY "${STAGE}/${path}/${entry}")
      folder_element("${path}/${entry}" "${indent}  " inner)
      string(APPEND text "${inner}")
    else()
      set(file "${path}/${entry}")
      identifier(c "${file}" component)
      identifier(f "${file}" fileId)
      string(UUID guid NAMESPACE ${kNamespace} NAME "${file}" TYPE SHA1 UPPER)
      escaped("${STAGE_SOURCE}/${file}" source)
      string(APPEND text "${indent}  <Component Id=\"${component}\" Guid=\"${guid}\" Win64=\"yes\">\n"
                         "${indent}    <File Id=\"${fileId}\" Source=\"${source}\" KeyPath=\"yes\"/>\n"
                         "${indent}  </Component>\n")
      set_property(GLOBAL APPEND PROPERTY staged_components "${component}")
    endif()
  endforeach()
  string(APPEND text "${indent}</Directory>\n")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

set(folders "")
foreach(folder ${FOLDERS})
  if(NOT IS_DIRECTORY "${STAGE}/${folder}")
    message(FATAL_ERROR "msi-files.cmake: ${STAGE}/${folder} is no folder")
  endif()
  folder_element("${folder}" "      " element)
  string(APPEND folders "${element}")
endforeach()
get_property(components GLOBAL PROPERTY staged_components)
set(references "")
foreach(component ${components})
  string(APPEND references "      <ComponentRef Id=\"${component}\"/>\n")
endforeach()
file(WRITE "${OUTPUT}"
  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
  "<!-- Generated from the staged folder by tools/windows/msi-files.cmake; do not edit. -->\n"
  "<Wix xmlns=\"http://schemas.microsoft.com/wix/2006/wi\">\n"
  "  <Fragment>\n"
  "    <DirectoryRef Id=\"INSTALLDIR\">\n"
  "${folders}"
  "    </DirectoryRef>\n"
  "    <ComponentGroup Id=\"StagedFiles\">\n"
  "${references}"
  "    </ComponentGroup>\n"
  "  </Fragment>\n"
  "</Wix>\n")
