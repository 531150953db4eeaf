#pragma once

class MainWindow;

// The commands that make, open, close and copy note files.
namespace store {

void newDatabase(MainWindow &window);
void openDatabaseFile(MainWindow &window);
// False when the user did not answer Yes (or pending edits could not be stored).
bool disconnectDatabase(MainWindow &window);
void openRecentFile(MainWindow &window, int entry);
void createBackup(MainWindow &window);
// Empties the outline, its records and the page together.
void clearNoteView(MainWindow &window);
// Loads the outline of the current file; when there is no file, offers to create one.
void loadCurrentOutline(MainWindow &window);

} // namespace store
