#pragma once

class MainWindow;

// The commands that change the outline's content and structure; each stores what it changed at once.
namespace outline {

enum class MoveDirection { Up = 1, Down = 2, Right = 3, Left = 4 };

void addNote(MainWindow &window);
void renameNote(MainWindow &window);
void deleteNote(MainWindow &window);
void moveNote(MainWindow &window, MoveDirection direction);
void dropNote(MainWindow &window);
void expandAll(MainWindow &window);
void collapseAll(MainWindow &window);

} // namespace outline
