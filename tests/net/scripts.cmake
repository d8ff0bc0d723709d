# Two real programs in an online match over ENet on the loopback address, headless.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME net.online_loopback
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/online_loopback.py ${CMAKE_BINARY_DIR})
set_tests_properties(net.online_loopback PROPERTIES TIMEOUT 600)
# The same over a hostile path: forged CONNECTs at the host, a relay that damages packets.
add_test(NAME net.online_hostile
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/online_hostile.py ${CMAKE_BINARY_DIR})
set_tests_properties(net.online_hostile PROPERTIES TIMEOUT 600)
# The router's port: a host behind miniupnpd in network namespaces, a guest outside (root only).
add_test(NAME net.port_mapping_netns
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/port_mapping_netns.py ${CMAKE_BINARY_DIR})
set_tests_properties(net.port_mapping_netns PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
# Meeting through the lobby across home routers: rooms by code, direct and relayed, a spectator
# (root only: network namespaces with nftables NAT).
add_test(NAME net.lobby_rooms_netns
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/lobby_rooms_netns.py ${CMAKE_BINARY_DIR})
set_tests_properties(net.lobby_rooms_netns PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
# The lobby's quick match between two real programs on the loopback address, and no lobby set.
add_test(NAME net.lobby_rooms_loopback
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/lobby_rooms_loopback.py ${CMAKE_BINARY_DIR})
set_tests_properties(net.lobby_rooms_loopback PROPERTIES TIMEOUT 600)
