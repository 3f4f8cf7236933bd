#pragma once

#include "keyeventinfo.h"

#include <QList>
#include <QTimer>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QPushButton;

// What the two key layouts of the on-screen keyboard share: the entry line
// with its flash on every change, keys that a finger can slide across, the
// scaled styles and the keys both layouts have (Backspace, Cancel, Enter).
class KeyboardLayout : public QWidget
{
    Q_OBJECT
public:
    QString getText() const;
    // The entry line, for a holder that must mask what is typed.
    QLineEdit* entryLine() const { return m_entry; }
    QAbstractButton* characterKey(int id) const;
    QAbstractButton* functionKey(int id) const;

public slots:
    void setText(const QString& text);

signals:
    void sigKeyPressed(KeyEventInfo);
    void sigSwitchLayout();

protected:
    explicit KeyboardLayout(QWidget* parent);

    // A key without focus whose share of a row is set by stretch alone.
    QPushButton* createKey(const QString& text);
    // Styles, touch tracking and the entry line's change connection; called
    // once the keys exist.
    void finishKeys();
    void emitKey(int key, const QString& text = QString());
    void typeCharacter(const QString& text);
    void typeBackspace();
    // Cancel and Enter; false for any other key text.
    bool handleCommonFunctionKey(const QString& text);
    void applyStyles(bool resized);
    virtual QString entryStyle(int pixels, bool flash, bool resized) const = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    QLineEdit* m_entry = nullptr;
    QButtonGroup* m_characterKeys = nullptr;
    QButtonGroup* m_functionKeys = nullptr;
    QList<QPushButton*> m_allKeys;

private slots:
    void slotTextChanged(const QString& text);
    void slotTextChangeTimerTimeout();

private:
    static QString keyStyle(int pixels);
    QPushButton* keyAt(const QPoint& globalPosition) const;

    QTimer m_textChangeTimer;
    QString m_entryStyle;
    QString m_entryFlashStyle;
    QString m_keyStyle;
};
