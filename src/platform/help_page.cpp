#include "platform/help_page.h"

#include "platform/errors.h"
#include "platform/statement_file.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Elements that the HTML reader never lets hold anything.
bool holdsNothing(const QString &tag)
{
    return tag == u"br" || tag == u"hr" || tag == u"img" || tag == u"meta";
}

// Elements the reader shows inline: a new paragraph closes them with the paragraph they stand
// in. Every other element counts as a block, which a paragraph stays inside.
bool isInline(const QString &tag)
{
    static const QSet<QString> inlineTags = {"a",   "b",     "big", "cite",  "code",   "dfn",
                                             "em",  "font",  "i",   "kbd",   "nobr",   "s",
                                             "samp", "small", "span", "strike", "strong", "sub",
                                             "sup", "tt",    "u",   "var"};
    return inlineTags.contains(tag);
}

// The elements that a new element of `tag` must stand in: the reader closes open elements
// until it reaches one of them, or all of them when there is none.
QStringList contextOf(const QString &tag)
{
    if (tag == u"td" || tag == u"th")
        return {"tr"};
    if (tag == u"tr")
        return {"table", "thead", "tbody", "tfoot"};
    if (tag == u"thead" || tag == u"tbody" || tag == u"tfoot" || tag == u"caption")
        return {"table"};
    if (tag == u"dd")
        return {"dt", "dl"};
    if (tag == u"dt")
        return {"dl"};
    return {};
}

// Follows a page the way Qt's HTML reader nests its elements (QTextHtmlParser), keeping what
// the cost of showing it depends on: the open elements, and the open tables with their grids.
class PageScan {
public:
    explicit PageScan(QStringView html) : s_(html) {}

    HelpPageStatus run()
    {
        while (exceeded_ == HelpPageStatus::Fits) {
            pos_ = s_.indexOf(u'<', pos_);
            if (pos_ < 0)
                break;
            ++pos_;
            tag();
        }
        while (exceeded_ == HelpPageStatus::Fits && !open_.isEmpty())
            popTo(open_.size() - 1);
        return exceeded_;
    }

private:
    struct Table {
        qsizetype element;  // its place among the open elements
        double weight;      // 2 to the power of the tables it lies in, itself included
        double rows = 0;
        double columns = 0;     // the widest row, a cell counting its column span
        double rowColumns = 0;  // of the row read last
        double cost() const { return weight * std::max(1.0, rows * columns); }
    };

    bool atEnd() const { return pos_ >= s_.size(); }
    bool at(char16_t c) const { return !atEnd() && s_[pos_] == c; }
    void skipBlanks()
    {
        while (!atEnd() && s_[pos_].isSpace())
            ++pos_;
    }

    void tag()
    {
        skipBlanks();
        if (at(u'!')) {
            // A comment runs to "-->", any other declaration to ">".
            ++pos_;
            const bool comment = s_.mid(pos_).startsWith(u"--");
            const qsizetype end = s_.indexOf(comment ? u"-->" : u">", pos_ + (comment ? 2 : 0));
            pos_ = end < 0 ? s_.size() : end + (comment ? 3 : 1);
            return;
        }
        if (at(u'/')) {
            ++pos_;
            const QString name = word().toLower();
            skipPast(u'>');
            close(name);
            return;
        }
        const QString name = word().toLower();
        double colspan = 1;
        attributes(&colspan);
        bool closed = false;
        for (; !atEnd() && s_[pos_] != u'>'; ++pos_)
            closed = closed || s_[pos_] == u'/';
        ++pos_;
        if (!name.isEmpty())
            open(name, closed, colspan);
    }

    // A tag name, attribute name or value: quoted, or up to a blank, "=", "<", ">" or "/>".
    QString word()
    {
        if (at(u'"') || at(u'\'')) {
            const QChar quote = s_[pos_++];
            const qsizetype end = s_.indexOf(quote, pos_);
            const QString w = s_.mid(pos_, (end < 0 ? s_.size() : end) - pos_).toString();
            pos_ = end < 0 ? s_.size() : end + 1;
            return w;
        }
        const qsizetype start = pos_;
        while (!atEnd()) {
            const QChar c = s_[pos_];
            if (c.isSpace() || c == u'=' || c == u'<' || c == u'>' ||
                (c == u'/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == u'>'))
                break;
            ++pos_;
        }
        return s_.mid(start, pos_ - start).toString();
    }

    void attributes(double *colspan)
    {
        for (;;) {
            skipBlanks();
            if (atEnd() || at(u'>') || at(u'/'))
                return;
            const QString key = word().toLower();
            if (key.isEmpty())
                return;
            skipBlanks();
            if (!at(u'='))
                continue;
            ++pos_;
            skipBlanks();
            const QString value = word();
            bool number = false;
            const int span = value.toInt(&number);
            if (key == u"colspan" && number && span > 1)
                *colspan = span;
        }
    }

    void skipPast(char16_t c)
    {
        const qsizetype end = s_.indexOf(c, pos_);
        pos_ = end < 0 ? s_.size() : end + 1;
    }

    // Where the reader puts a new element (QTextHtmlParser::resolveParent), then the element.
    void open(const QString &tag, bool closed, double colspan)
    {
        ++elements_;
        images_ += tag == u"img";
        styleSheets_ += tag == u"style";
        if (elements_ > kMaxHelpElements || images_ > kMaxHelpImages || styleSheets_ > kMaxHelpStyleSheets) {
            exceeded_ = HelpPageStatus::TooLarge;
            return;
        }
        qsizetype top = open_.size() - 1;
        if (tag == u"p") {
            // A paragraph closes the paragraph it would stand in, with the inline elements
            // left open in it.
            while (top >= 0 && isInline(open_[top]))
                --top;
            if (top >= 0 && open_[top] == u"p")
                popTo(top);
        } else if (tag == u"li") {
            if (top >= 0 && open_[top] == u"li")
                popTo(top);
        } else if (const QStringList context = contextOf(tag); !context.isEmpty()) {
            while (top >= 0 && !context.contains(open_[top]))
                --top;
            popTo(top + 1);
            if (top >= 0 && !tables_.isEmpty())
                growGrid(tag, colspan);
        }
        if (exceeded_ != HelpPageStatus::Fits || closed || holdsNothing(tag))
            return;
        if (tag == u"table")
            tables_.append({open_.size(), std::pow(2.0, double(tables_.size() + 1))});
        open_.append(tag);
        if (open_.size() > kMaxHelpNesting || tables_.size() > kMaxHelpTableNesting)
            exceeded_ = HelpPageStatus::TooDeep;
    }

    // A row or a cell of the innermost open table.
    void growGrid(const QString &tag, double colspan)
    {
        Table &t = tables_.last();
        if (tag == u"tr") {
            t.rows += 1;
            t.rowColumns = 0;
        } else if (tag == u"td" || tag == u"th") {
            t.rowColumns += colspan;
            t.columns = std::max(t.columns, t.rowColumns);
        }
        double cost = closedTablesCost_;
        for (const Table &open : tables_)
            cost += open.cost();
        if (cost > kMaxHelpTableCost)
            exceeded_ = HelpPageStatus::TooDeep;
    }

    // An end tag closes its element and every element opened inside it; one without an open
    // element of its name is ignored.
    void close(const QString &tag)
    {
        const qsizetype k = open_.lastIndexOf(tag);
        if (k >= 0)
            popTo(k);
    }

    // Closes the open elements from `k` on.
    void popTo(qsizetype k)
    {
        while (!tables_.isEmpty() && tables_.last().element >= k)
            closedTablesCost_ += tables_.takeLast().cost();
        open_.resize(std::max<qsizetype>(k, 0));
    }

    QStringView s_;
    qsizetype pos_ = 0;
    QStringList open_;
    QList<Table> tables_;
    double closedTablesCost_ = 0;
    int elements_ = 0;
    int images_ = 0;
    int styleSheets_ = 0;
    HelpPageStatus exceeded_ = HelpPageStatus::Fits;  // the first limit passed
};

} // namespace

HelpPageStatus htmlPageStatus(QStringView html)
{
    return PageScan(html).run();
}

HelpPage readHelpPage(const QString &path)
{
    HelpPage page;
    const QFileInfo info(path);
    page.plainText = info.suffix().toLower() == QLatin1String("txt");
    if (info.isFile() && info.size() > kMaxHelpPageBytes) {
        page.status = HelpPageStatus::TooLarge;
        return page;
    }
    QString text;
    try {
        text = StatementReader::decode(readFileBytes(path, kMaxHelpPageBytes));
    } catch (const PlatformError &) {
        return page;  // unreadable
    }
    page.status = page.plainText ? HelpPageStatus::Fits : htmlPageStatus(text);
    if (page.status == HelpPageStatus::Fits)
        page.text = text;
    return page;
}

} // namespace platform
