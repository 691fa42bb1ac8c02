# SPDX-License-Identifier: GPL-3.0-or-later

# Writes what the installer installs and what its uninstaller removes, from the
# folder that `cmake --install` filled: cmake -DSTAGE=folder -DLISTS=folder -P
# filelists.cmake. install-files.nsh installs every file of STAGE at its place
# below $INSTDIR; uninstall-files.nsh removes those files, then the folders
# they made, deepest first, each only if it is then empty, so that nothing the
# user put there is lost. ESTIMATED_SIZE is what they take, in KiB, as the
# system's list of programs shows it.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
list(SORT files)

set(install "")
set(uninstall "")
set(folders "")
set(current "-")
set(bytes 0)
foreach(file IN LISTS files)
  file(SIZE ${STAGE}/${file} size)
  math(EXPR bytes "${bytes} + ${size}")
  get_filename_component(folder ${file} DIRECTORY)
  # NSIS reads "$" as the start of a variable.
  string(REPLACE "$" "$$" file_text "${file}")
  string(REPLACE "/" "\\" windows "${file_text}")
  if(NOT "${folder}" STREQUAL "${current}")
    set(current "${folder}")
    string(REPLACE "$" "$$" windows_folder "${folder}")
    string(REPLACE "/" "\\" windows_folder "${windows_folder}")
    if(folder STREQUAL "")
      string(APPEND install "SetOutPath \"$INSTDIR\"\n")
    else()
      string(APPEND install "SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
      # Every folder on the way, for the uninstaller.
      set(up ${folder})
      while(NOT up STREQUAL "")
        list(APPEND folders ${up})
        get_filename_component(up ${up} DIRECTORY)
      endwhile()
    endif()
  endif()
  string(APPEND install "File \"${STAGE}/${file_text}\"\n")
  string(APPEND uninstall "Delete \"$INSTDIR\\${windows}\"\n")
endforeach()
string(APPEND install "SetOutPath \"$INSTDIR\"\n")
math(EXPR kibibytes "(${bytes} + 1023) / 1024")
string(PREPEND install "!define ESTIMATED_SIZE ${kibibytes}\n")

list(REMOVE_DUPLICATES folders)
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
  string(REPLACE "$" "$$" windows_folder "${folder}")
  string(REPLACE "/" "\\" windows_folder "${windows_folder}")
  string(APPEND uninstall "RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()

file(WRITE ${LISTS}/install-files.nsh "${install}")
file(WRITE ${LISTS}/uninstall-files.nsh "${uninstall}")
