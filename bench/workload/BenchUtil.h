#pragma once

// Small pieces every benchmark program uses.
#include <QEvent>
#include <QObject>

#include <algorithm>
#include <vector>

namespace BenchUtil {

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Notes when the widget it watches has received a paint event.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

} // namespace BenchUtil
