#pragma once
// Lets what the code under test queued (posted keystrokes, deferred deletes, repaints) happen.

// Delivers posted events, and whatever they post in turn, until a pass delivers nothing.
void waitForPostedEvents();
