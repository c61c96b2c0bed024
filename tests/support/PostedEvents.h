#pragma once
// Lets what the code under test queued (posted keystrokes, deferred deletes, repaints) happen.

// Delivers posted events, and whatever they post in turn, until a pass delivers nothing.
void waitForPostedEvents();

// Waits until no button is held down, then for what its click posted: a button pressed by its
// letter or by a key goes down for a moment before it clicks. False when one is still down
// after the timeout.
bool waitForButtonsUp(int timeoutMs = 5000);
