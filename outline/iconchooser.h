#pragma once

#include <QDialog>

class ImageCatalogue;
class QLabel;
class QSpinBox;

// The small tool window that shows the thirty note icons with their numbers and takes the chosen number.
// It is not modal: the outline can be used while it is open.
class IconChooser : public QDialog
{
    Q_OBJECT

public:
    IconChooser(const ImageCatalogue &catalogue, int preset, QWidget *parent = nullptr);

    int chosenIcon() const;
    QSpinBox *numberField() const { return m_number; }

    QLabel *chart() const { return m_chart; }

signals:
    void applied();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_chart;
    QSpinBox *m_number;
};
