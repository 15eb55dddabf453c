#pragma once

#include "common/app/QtUtil.h"

#include <QWidget>

// What applying a framing decision will give, drawn before it is applied: the
// recording format (its squeeze undone), the frame and, when there is one, the
// protection that becomes the action guide.
class FramingPreview : public QWidget {
    Q_OBJECT

public:
    explicit FramingPreview(QWidget *parent = nullptr);

    // format: sensor pixels; frame and action: sensor pixels in the same space.
    void setFraming(const TRect &format, float squeeze, const TRect &frame, bool hasAction, const TRect &action);
    void clear();

    bool hasFraming() const { return m_hasFraming; }
    TRect frame() const { return m_frame; }
    bool hasAction() const { return m_hasAction; }
    TRect action() const { return m_action; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_hasFraming = false;
    TRect m_format {0, 0, 0, 0};
    float m_squeeze = 1;
    TRect m_frame {0, 0, 0, 0};
    bool m_hasAction = false;
    TRect m_action {0, 0, 0, 0};
};
