#pragma once

#include "base/images.h"

#include <QFont>
#include <QIcon>
#include <QImage>

#include <array>
#include <optional>

// Every picture and fixed font of the user interface, made once: images 1 to 45, fonts 0 to 9,
// and the thirty note icons cut from the strip.
class ImageCatalogue
{
public:
    static constexpr int imageCount = 45;
    static constexpr int fontCount = 10;
    static constexpr int noteIconCount = NoteIconCount;

    // Decodes the embedded pictures and makes fonts 2 to 9.
    void load();
    // Draws the "Modified !" badge and the blank badge.
    void makeStatusImages();
    // Fills note icons 1 to 30 from the strip.
    void cutNoteIconStrip();

    QImage image(Image image) const;
    QIcon icon(Image image) const;
    // The picture as an icon that stays sharp on scaled desktops: on such a desktop, besides the picture
    // itself, copies enlarged two and three times pixel by pixel, which the scale picks instead of blurring.
    static QIcon sharpIcon(const QImage &picture);
    // Note icon 0 to 30; slot 0 is never filled.
    QImage noteIcon(int number) const;
    std::optional<QFont> font(FontRole role) const;
    void makeFont(FontRole role, const QFont &font);

private:
    std::array<QImage, imageCount + 1> m_images;
    std::array<QImage, noteIconCount + 1> m_noteIcons;
    std::array<std::optional<QFont>, fontCount> m_fonts;
};
