#include "ui/record_view.h"

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QSaveFile>
#include <QSortFilterProxyModel>

#include "kernel/csv_text.h"
#include "ui/message_box.h"
#include "ui/record_model.h"
#include "ui/report_list.h"

namespace ui {
namespace {
std::function<QString(QWidget*)>& pathChooser() {
    static std::function<QString(QWidget*)> chooser;
    return chooser;
}

QString askExportPath(QWidget* parent) {
    if (pathChooser()) return pathChooser()(parent);
    return QFileDialog::getSaveFileName(parent, kExportCaption, kExportFileName,
                                        QStringLiteral("CSV (*.csv)"));
}

QModelIndex sourceIndex(const QAbstractItemView* view, const QModelIndex& index) {
    if (auto* proxy = qobject_cast<const QSortFilterProxyModel*>(view->model()))
        return proxy->mapToSource(index);
    return index;
}
}  // namespace

void showSorted(ReportView* view, QAbstractItemModel* model) {
    auto* proxy = new QSortFilterProxyModel(view);
    proxy->setSortRole(kRecordSortRole);
    proxy->setSourceModel(model);
    view->setModel(proxy);
    view->setSortingEnabled(true);
    view->sortByColumn(-1, Qt::AscendingOrder);  // fill order until a header is clicked
}

int currentSourceRow(const QAbstractItemView* view) {
    const QModelIndex current = view->currentIndex();
    return current.isValid() ? sourceIndex(view, current).row() : -1;
}

void onRightClick(ReportView* view, QObject* context,
                  std::function<void(int sourceRow, QPoint globalPos)> handler) {
    QObject::connect(view, &ReportView::menuRequested, context,
                     [view, handler = std::move(handler)](int row, const QPoint& globalPos) {
                         const QModelIndex at = view->model()->index(row, 0);
                         handler(at.isValid() ? sourceIndex(view, at).row() : -1, globalPos);
                     });
}

QList<QStringList> shownTable(const QTreeView* view) {
    const QAbstractItemModel* model = view->model();
    const QHeaderView* header = view->header();
    QList<int> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!view->isColumnHidden(logical)) columns.append(logical);
    }
    QList<QStringList> table;
    QStringList titles;
    for (int c : columns) titles.append(model->headerData(c, Qt::Horizontal).toString());
    table.append(titles);
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c : columns) row.append(model->index(r, c).data().toString());
        table.append(row);
    }
    return table;
}

bool exportShownRows(const QTreeView* view, QWidget* parent) {
    const QString path = askExportPath(parent);
    if (path.isEmpty()) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(kernel::csvBytes(shownTable(view))) < 0 ||
        !file.commit()) {
        showMessage(QStringLiteral("导出失败：") + path, MsgIcon::Question);
        return false;
    }
    return true;
}

QPushButton* makeExportButton(QTreeView* view, QWidget* page) {
    auto* button = new QPushButton(QStringLiteral("导出本页CSV"), page);
    button->setObjectName(QStringLiteral("按钮_导出_") + page->objectName());
    QObject::connect(button, &QPushButton::clicked, page, [view, page] { exportShownRows(view, page); });
    return button;
}

void setExportPathChooser(std::function<QString(QWidget*)> chooser) {
    pathChooser() = std::move(chooser);
}

}  // namespace ui
