#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

// Small constructors for named controls, so window definitions read as the list of their controls.
class QTabWidget;

namespace ui {

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent);
QLineEdit* makeEdit(const QString& name, QWidget* parent, const QString& text = {});
QComboBox* makeCombo(const QString& name, QWidget* parent, const QStringList& items = {});
QCheckBox* makeCheck(const QString& name, const QString& caption, QWidget* parent);
QLabel* makeLabel(const QString& name, const QString& caption, QWidget* parent, QWidget* buddy = nullptr);
QPlainTextEdit* makeLog(const QString& name, QWidget* parent);
// A check-list box of items, none ticked.
QListWidget* makeCheckList(const QString& name, const QStringList& items, QWidget* parent);

// The box takes whole numbers from `min` to `max` only.
void acceptWholeNumbers(QLineEdit* edit, int min, int max);
// The box takes a mobile number: digits only, 11 at most, so nothing typed can add a request parameter.
void acceptPhoneNumber(QLineEdit* edit);
// A one-line box: line breaks typed, pasted or set are dropped, so none reaches a request.
void keepOnOneLine(QLineEdit* edit);
// Tab moves through the controls of `root` in the order of its layout (the reading order: rows top to
// bottom, each left to right), whatever order they were made in.
void orderTabsAsLaidOut(QWidget* root);
// Enter in the box clicks the button, when it is enabled.
void clickOnEnter(QLineEdit* edit, QPushButton* button);
// A menu caption ending in "(X)" with X as its keyboard letter: shown the same, reachable by the letter.
QString withMnemonic(const QString& caption);
// Shows `text` for a few seconds in the status bar of the main window `inside` belongs to (nowhere when it
// has none).
void tellInStatusBar(QWidget* inside, const QString& text, int shownMs = 5000);
// A copy from a list's menu: `text` goes on the clipboard; with nothing to copy the clipboard keeps what it
// held and the status bar says so ("没有可复制的验证码，剪贴板未改动"; `what` names the cell).
void copyOrTell(QWidget* inside, const QString& text, const QString& what);
// Gives every item of a menu or menu bar (its actions) that has no keyboard letter yet the first letter
// from A to Z that none of its neighbours uses, shown as "(X)" after its caption: "网页版" reads
// "网页版(&A)". Items added later are not touched; call it once the menu is complete.
void giveEveryItemALetter(QWidget* menuOrBar);
// When the page of `tabs` changes and the keyboard focus is nowhere on it (the tab was clicked, or the
// focused control went with the old page), the focus goes to the page's first control, so keys act at
// once.
void focusFollowsTabs(QTabWidget* tabs);
// The 52 number segments a user can exclude, in their fixed order.
const QStringList& excludableSegments();

}  // namespace ui
