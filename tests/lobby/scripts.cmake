# The lobby through home routers: namespaces with nftables NAT, the real lobby and probes (root only).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME lobby.netns
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/lobby_netns.py ${CMAKE_BINARY_DIR})
set_tests_properties(lobby.netns PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
