# The automation layer: servers (dispatch tables, class factories, the
# single-document skeleton) and clients (dispatch drivers).
add_library(frameworkole STATIC
  CmdTarget.cpp
  CommandLineInfo.cpp
  DispatchMap.cpp
  Document.cpp
  Exception.cpp
  FrameWnd.cpp
  MessagePump.cpp
  OleDispatchDriver.cpp
  OleException.cpp
  OleLock.cpp
  OleObjectFactory.cpp
  ServerApp.cpp
  SingleDocTemplate.cpp
  Variant.cpp
  View.cpp
)
target_link_libraries(frameworkole PUBLIC framework shlwapi advapi32)
