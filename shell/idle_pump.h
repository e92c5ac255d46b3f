#pragma once

// One step of the idle loop of the front end and of modal screens: an ambient sound,
// then at most every 50 ms the panel hover, the input poll (which runs the button
// callbacks), the panel drag and the track service; a redraw of every panel when the
// redraw flag is up.
void IdlePump();
