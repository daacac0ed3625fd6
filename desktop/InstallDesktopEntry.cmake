# Writes the desktop entry for the prefix being installed to and installs it (file(INSTALL) adds
# DESTDIR and records the file in the install manifest).
set(launcher "${CMAKE_INSTALL_PREFIX}/bin/wendlebrook")

# Exec is a command line: a path with anything but plain characters is quoted, with the four
# characters that stay special inside quotes escaped, and then escaped once more as a string value.
# TryExec is a plain string value. A percent sign is a field code unless doubled.
set(exec "${launcher}")
if(NOT exec MATCHES "^[A-Za-z0-9_./+-]+$")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" tryexec "${launcher}")

set(WB_DESKTOP_EXEC "${exec}")
set(WB_DESKTOP_TRYEXEC "${tryexec}")
configure_file("${WB_DESKTOP_TEMPLATE}" "${WB_DESKTOP_STAGING}/${WB_APP_ID}.desktop" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${WB_DESKTOP_STAGING}/${WB_APP_ID}.desktop")
