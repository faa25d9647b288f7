/*
 * Decides which typed texts a point box accepts and which text it shows for a stored point.
 * pointTextAccepted checks the characters before parsing, and plainNumberText writes a number
 * without an exponent. pointBoxText combines the two, so each text it returns passes
 * pointTextAccepted.
 */
#include "core/point_text.h"

#include <cmath>

namespace app::scale {

bool pointTextAccepted(const QString &text)
{
    if (text.isEmpty())
        return true;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only one leading minus is skipped, so a later "-" fails the character loop.
    if (text[0] == QChar('-'))
        ++i;
    int digits = 0, points = 0;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= QChar('0') && c <= QChar('9'))
            ++digits;
        else if (c == QChar('.') && points == 0)
            ++points;
        else
            return false;
    }
    // Rejects "-", "." and "-.", which hold no digit.
    if (digits == 0)
        return false;
    bool ok = false;
    const double v = text.toDouble(&ok);  // C locale: "." is the decimal point
    return ok && std::isfinite(v);
}

QString plainNumberText(double v)
{
    if (v == 0 || !std::isfinite(v))
        return QStringLiteral("0");  // also for -0
    QString t = QString::number(v, 'g', 15);
    if (!t.contains(QChar('e')))
        return t;
    // Written out in full: as many decimals as 15 significant digits need.
    const int exponent = int(std::floor(std::log10(std::fabs(v))));
    // For 1E-05 the exponent is -5, so 19 decimals are written and the zeros are chopped to
    // 0.00001; for 1E+20 the decimals clamp to 0.
    t = QString::number(v, 'f', std::max(0, 14 - exponent));
    if (t.contains(QChar('.'))) {
        while (t.endsWith(QChar('0')))
            t.chop(1);
        if (t.endsWith(QChar('.')))
            t.chop(1);
    }
    return t;
}

QString pointBoxText(const platform::Dynamic &point)
{
    if (point.isEmpty())
        return QString();
    if (point.isNumber())
        return plainNumberText(point.toNumber());
    const QString text = point.toText();
    if (pointTextAccepted(text))
        return text;
    double v = 0;
    if (platform::Dynamic::parseNumber(text, &v) && std::isfinite(v))
        return plainNumberText(v);
    return QString();
}

} // namespace app::scale
