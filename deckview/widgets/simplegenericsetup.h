#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;

// A setup page of rows in a scroll area: each row a label with a push button
// on its right part. The buttons get only their object names here; the
// binding layer finds them by name and fills them.
class SimpleGenericSetup : public QWidget
{
    Q_OBJECT
public:
    explicit SimpleGenericSetup(QWidget* parent = nullptr);

    void initGeometry(const QSize& size);
    void initScrollArea();
    void createOption(const QString& labelText, const QString& buttonName, int row);
    void initScrollAreaGeometry();
    QSize calculateScrollContentsBaseSize(int rows) const;
    QSize calculateScrollContentsSize(int rows) const;
    void setOptionsEnabled(const QStringList& options, bool enabled);
    void setOptionsVisible(int rows);
    int totalOptionsCount() const;

    virtual QString getOptionButtonName(const QString& option) const = 0;

    QScrollArea* scrollArea() const { return m_scrollArea; }
    QWidget* scrollContents() const { return m_contents; }
    QList<QLabel*> labels() const { return m_labels; }
    QList<QPushButton*> buttons() const { return m_buttons; }

private:
    const int m_rowWidth;
    const int m_rowHeight;
    const QSize m_buttonSize;
    const int m_buttonX;
    const int m_buttonY;
    const int m_labelFontPoints;
    const int m_buttonFontPoints;
    const int m_labelIndent;
    const QString m_oddRowStyle;
    const QString m_evenRowStyle;

    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_contents = nullptr;
    QList<QLabel*> m_labels;
    QList<QPushButton*> m_buttons;
};
