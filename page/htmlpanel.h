#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;
class HtmlView;
class ImageCatalogue;

// The panel that shows HTML notes: Back, Reload, the address field, Go and Cancel above the web view.
// The web view is made the first time it is needed; until then a blank page stands in its place.
class HtmlPanel : public QWidget
{
    Q_OBJECT

public:
    explicit HtmlPanel(const ImageCatalogue &catalogue, QWidget *parent = nullptr);

    QLineEdit *addressField() const { return m_address; }
    QToolButton *backButton() const { return m_back; }
    QToolButton *reloadButton() const { return m_reload; }
    QToolButton *goButton() const { return m_go; }
    QToolButton *cancelButton() const { return m_cancel; }
    bool hasView() const { return m_view != nullptr; }
    HtmlView *view();
    // The widget in the view's place: the view once made, else the blank stand-in.
    QWidget *viewArea() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutChildren();

    QToolButton *m_back;
    QToolButton *m_reload;
    QLineEdit *m_address;
    QToolButton *m_go;
    QToolButton *m_cancel;
    QWidget *m_blank;
    HtmlView *m_view = nullptr;
};
