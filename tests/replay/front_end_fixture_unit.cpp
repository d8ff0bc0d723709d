// The front end's scenario fixture, built into this program too: the replays run on its
// generated menu data, dummy window and software renderer.
#include "frontend/front_end_fixture.cpp"
