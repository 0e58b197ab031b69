// Loads a generated 20,000-line catalogue into the project list and compares the time with parsing
// alone. The list is filled in one batch, so the load should cost little more than the parse.
//
//   bench_catalogue_load [lines] [runs]
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "projects/project_items.h"
#include "projects/project_wire.h"
#include "projects/project_list_page.h"
#include "ui/report_list.h"

namespace {

// Compares parsing a generated project catalogue with parsing it and showing it in a visible list
// page. The text is built once, and each run then times both on the same input: first the parse
// alone, then parse, clearing, batch insert and repaint. The medians give the ratio of load to
// parse, in which the load's own parse is included. The exit status tells whether the list ended
// up with as many rows as were parsed.
QString generateCatalogue(int lines) {
    QString body;
    body.reserve(lines * 40);
    QString favourites;
    for (int i = 0; i < lines; ++i) {
        // For i = 7 the line has id 1007, price 0.35 and last field 1; that field is 2 for every
        // tenth line. Prices repeat after 300 lines, from 0.00 up to 14.95.
        const int id = 1000 + i;
        body += QString::number(id) + QStringLiteral("#c-项目名称 ") + QString::number(i) +
                QStringLiteral("#c-") + QString::number(0.05 * (i % 300), 'f', 2) + QStringLiteral("#c-") +
                (i % 10 ? "1" : "2") + QStringLiteral("\r\n");
        if (i % 50 == 0) favourites += QString::number(id) + QLatin1Char(',');
    }
    body += QStringLiteral("已收藏:") + favourites + QStringLiteral(" 已加入专属:1000,1500");
    return body;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // Needs a non-empty vector; main ensures at least one run.
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::max(1, atoi(argv[1])) : 20000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    const QString body = generateCatalogue(lines);

    projects::ProjectListPage page;
    page.resize(900, 600);
    page.show();
    QApplication::processEvents();
    ui::ReportModel* model = page.projects->reportModel();

    std::vector<double> parseMs, loadMs;
    qsizetype rows = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        const QList<projects::ProjectListRow> parsed =
            projects::catalogueRows(projects::parseCatalogue(body));
        parseMs.push_back(t.nsecsElapsed() / 1e6);
        rows = parsed.size();

        // The load as the page does it: parse, clear, one batch insert, and the view catching up.
        t.restart();
        const QList<projects::ProjectListRow> loaded =
            projects::catalogueRows(projects::parseCatalogue(body));
        QList<QStringList> cells;
        QList<bool> ticks;
        cells.reserve(loaded.size());
        ticks.reserve(loaded.size());
        for (const auto& row : loaded) {
            cells.append(row.cells);
            ticks.append(row.checked);
        }
        model->clear();
        model->appendRows(cells, ticks);
        QApplication::processEvents();
        page.projects->viewport()->repaint();
        loadMs.push_back(t.nsecsElapsed() / 1e6);
    }

    const double parse = median(parseMs), load = median(loadMs);
    QTextStream out(stdout);
    out << "catalogue lines: " << lines << ", rows listed: " << rows << ", list rows: " << model->rowCount()
        << ", runs: " << runs << "\n";
    out << "parse alone (median): " << QString::number(parse, 'f', 2) << " ms\n";
    out << "load into the list (median): " << QString::number(load, 'f', 2) << " ms\n";
    out << "ratio load/parse: " << QString::number(load / parse, 'f', 2) << "\n";
    return model->rowCount() == rows ? 0 : 1;
}
