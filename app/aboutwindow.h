#pragma once

#include <QWidget>

class ImageCatalogue;
class QLabel;

// The frameless white About window, kept on top; it closes only through its OK button.
class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    AboutWindow(const ImageCatalogue &catalogue, QWidget *parent = nullptr);

    static QString buildTime();
    static QString credits();
    // Closes the window, as its OK button does.
    void closeWindow();

signals:
    void makerPictureClicked();
    void compilerPictureClicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_makerPicture;
    QLabel *m_compilerPicture;
    bool m_closing = false;
};
