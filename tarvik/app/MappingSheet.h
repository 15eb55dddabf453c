#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPageSize>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>

namespace ShownMappings {
struct Panel;
}
namespace PanelTables {
struct Panel;
}
class QPainter;
class QSizeF;

// The printable card of a document's key mappings: one page per panel with at
// least one mapping, the module's picture with every mapped key numbered and a
// legend of the mapped events beside it. Plain data and painting, so the window
// and the command line print the same pages.
class MappingSheet {
    Q_DECLARE_TR_FUNCTIONS(MappingSheet)

public:
    struct Entry {
        QString event;
        QString action;
        QString fileName; // empty for actions without a file
    };

    // One key group with at least one mapped row.
    struct Key {
        QRect region; // in picture coordinates
        int radius = -1; // corner radius of the region; -1: square
        QList<Entry> entries;
    };

    struct Page {
        QString title;
        QString picture; // resource of the module's photograph
        QRect pictureArea; // the part of the photograph the panel shows
        QList<Key> keys;
        // What the numbers keep clear of, in picture coordinates: every key face,
        // mapped or not, and the lettering printed on the module.
        QList<QRectF> faces;
        QList<QRectF> labels;
    };

    struct Header {
        QString camera; // "Tano/Brisola"
        QString firmware; // "6.1.x, 6.2.x, 6.3.x, 6.4.x"
        int presetVersion = 0;
        QString fileName; // as the user knows the document
        bool unsavedChanges = false;
    };

    // Sharp enough to read the smallest text when printed.
    static constexpr int pngDotsPerInch = 200;

    MappingSheet(const Header &header, const QList<Page> &pages);

    // The pages of the panels' mappings as the panels show them, pending changes included.
    static QList<Page> pagesOf(const QList<ShownMappings::Panel> &panels);
    // A panel's page without title and keys: its picture, key faces and lettering.
    static Page blankPage(const PanelTables::Panel &table);
    // Letter where the locale measures in inches, A4 elsewhere; the pages are laid
    // out inside the area both share, so either paper prints them whole.
    static QPageSize defaultPageSize();

    const Header &header() const { return m_header; }
    const QList<Page> &pages() const { return m_pages; }
    bool isEmpty() const { return m_pages.isEmpty(); }

    // Where everything of a page goes, in the painter's unit (below).
    struct Layout {
        QRectF content; // inside the margins of the area A4 and Letter share
        QRectF header;
        QRectF pictureArea;
        QRectF legendArea;
        QRectF footer;
        QImage picture;
        QRect crop; // the part of the picture shown, in picture coordinates
        QRectF pictureTarget; // where the crop is drawn
        QList<QRectF> keys; // the mapped keys, in key order
        QList<QPointF> badges; // the centre of each key's number, off every key and label
        QList<QLineF> leaders; // from each number to its key
        int page = 0; // of pages()
        int firstKey = 0; // the legend lists keys from here on
        int legendKeys = 0; // ...this many
        int legendFont = 0; // pixel size of the legend's type
    };
    static constexpr double badgeSize = 56;

    // The printed pages: one per page of pages(), and more where a legend does not
    // fit on one; the pictures and numbers repeat on those. pageSize in millimetres.
    int pageCount(const QSizeF &pageSize) const;
    Layout layout(int index, const QSizeF &pageSize) const;
    // Paints a printed page in landscape; the painter's unit is a tenth of a millimetre
    // (the caller scales), pageSize the paper in millimetres.
    void paintPage(QPainter &painter, int index, const QSizeF &pageSize) const;

    // Writes every page into one PDF file, replacing the target only when complete.
    bool writePdf(const QString &path, const QPageSize &pageSize, QString *error) const;
    // One PNG per page: the path itself for a single page, else "<name>-<n>.png".
    // Returns the files written, empty on failure.
    QStringList writePngs(const QString &path, const QPageSize &pageSize, int dotsPerInch, QString *error) const;
    // The files writePngs() writes for a path.
    QStringList pngFileNames(const QString &path, const QPageSize &pageSize) const;

private:
    struct PrintedPage {
        int page;
        int firstKey;
        int keyCount;
    };

    QList<PrintedPage> printedPages(const QSizeF &pageSize) const;
    // The page of a panel without its legend.
    Layout panelLayout(int index, const QSizeF &pageSize) const;

    Header m_header;
    QList<Page> m_pages;
    mutable QSizeF m_printedFor;
    mutable QList<PrintedPage> m_printed;
};
