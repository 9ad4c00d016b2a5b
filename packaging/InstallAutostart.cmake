# Installs the login entry (run by `cmake --install` and CPack, with M412_AUTOSTART_SOURCE and
# M412_SYSCONFDIR set): into /etc/xdg/autostart for a system install (prefix /usr, or /), into
# PREFIX/etc/xdg/autostart for any other. An absolute CMAKE_INSTALL_SYSCONFDIR is taken as it
# is. file(INSTALL) adds DESTDIR and writes the install manifest itself.
set(etc "${M412_SYSCONFDIR}")
if(NOT IS_ABSOLUTE "${etc}")
  string(REGEX REPLACE "/+$" "" prefix "${CMAKE_INSTALL_PREFIX}")
  if(prefix STREQUAL "/usr" OR prefix STREQUAL "")
    set(etc /etc)
  else()
    set(etc "${prefix}/${etc}")
  endif()
endif()
file(INSTALL "${M412_AUTOSTART_SOURCE}" DESTINATION "${etc}/xdg/autostart"
     RENAME vextrion-m412.desktop)
