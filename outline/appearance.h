#pragma once

class MainWindow;

// The commands that choose a note's title colour, icon, editor font and editor colours.
namespace outline {

void setTitleColor(MainWindow &window);
void openIconChooser(MainWindow &window);
void applyChosenIcon(MainWindow &window);
void setNoteFont(MainWindow &window);
void setNoteTextColor(MainWindow &window);
void setNoteBackColor(MainWindow &window);
void resetNoteColors(MainWindow &window);

} // namespace outline
