#pragma once

#include <QList>
#include <QPoint>
#include <QStringList>
#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QObject;
class QTreeView;
class QWidget;

class QPushButton;

namespace ui {

class ReportView;

// Shows `model` in a report view through a sorting proxy: rows keep their fill order until the user
// clicks a column header, and the view keeps the widths and hidden columns of its column list.
void showSorted(ReportView* view, QAbstractItemModel* model);

// The model row of the view's current row; -1 when no row is current.
int currentSourceRow(const QAbstractItemView* view);

// The list's menu requests (a right click, the Menu key, Shift+F10; see ReportView::menuRequested) call
// `handler` with the model row they are for; -1 for none.
void onRightClick(ReportView* view, QObject* context,
                  std::function<void(int sourceRow, QPoint globalPos)> handler);

// The rows as shown (visible columns, shown order), preceded by the column titles.
QList<QStringList> shownTable(const QTreeView* view);

// "导出本页CSV…": asks for a file and writes the rows on screen (this page of a paged list) there as
// CSV; a file that cannot be written is reported. Returns whether a file was written.
bool exportShownRows(const QTreeView* view, QWidget* parent);
inline const QString kExportCaption = QStringLiteral("导出本页CSV…");
// The file name the export proposes.
inline const QString kExportFileName = QStringLiteral("本页记录.csv");
// A button on a record page that exports its list as the menu item does, for users who do not right
// click.
QPushButton* makeExportButton(QTreeView* view, QWidget* page);

// Tests: the path the export asks for comes from here instead of a file dialog ("" cancels). Pass an
// empty function to go back to the dialog.
void setExportPathChooser(std::function<QString(QWidget* parent)> chooser);

}  // namespace ui
