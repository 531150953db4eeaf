#pragma once

class MainWindow;

// Small aids on the note page: a bullet line, word wrap, the clipboard's text at the end,
// the whole note to the clipboard, and the clipboard editor window.
namespace page {

inline constexpr const char16_t *bullet = u"\u2022 ";

void appendBullet(MainWindow &window);
void toggleWordWrap(MainWindow &window);
void pasteAtEnd(MainWindow &window);
void copyAllText(MainWindow &window);
void openClipboardEditor(MainWindow &window);

} // namespace page
