#pragma once
// The clicks as the window system sends them. While a command runs, the clicks the user makes
// wait in the window system's queue with the rest of the input; the ones read before the
// command ends are refused by the input gate. Those still unread when it ends are refused here
// as they are read: a button pressed or released before the command's end, by the window
// system's own time, is dropped (a press with a beep), as if read while the command ran.

// From now on, the clicks made before the last RefuseClicksMadeUntilNow are dropped as they are
// read (X11: core and X Input button events).
void TakeClicksFromTheWindowSystem();

// The clicks made until now and not read yet are refused once read; nothing where the window
// system's time cannot be asked.
void RefuseClicksMadeUntilNow();
