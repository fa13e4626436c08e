// The view's geometry records: integer logical points, unrounded points and rectangles in
// logical units, and the rubber band's point that carries both its logical and world values.
#pragma once

#include "editor/geometry/Round.h"

namespace kel {

// A logical point of ints (0.1 mm units, y up).
struct CPoint {
    int x = 0;
    int y = 0;
    bool operator==(const CPoint&) const = default;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const CRect&) const = default;
};

// Unrounded logical point; rounded (halves away from zero) only where it meets a device.
struct CPointD {
    double x = 0.0;
    double y = 0.0;

    void Clear() { x = y = 0.0; }
    CPoint ToIntPoint() const { return {RoundToInt(x), RoundToInt(y)}; }
    bool operator==(const CPointD&) const = default;
};

struct CRectD {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    void Set(double l, double t, double r, double b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetEmpty() { Set(0.0, 0.0, 0.0, 0.0); }
    double Width() const { return right - left; }
    CPointD CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    CRect ToIntRect() const {
        return {RoundToInt(left), RoundToInt(top), RoundToInt(right), RoundToInt(bottom)};
    }
    void Offset(CPointD p) {
        left += p.x;
        right += p.x;
        top += p.y;
        bottom += p.y;
    }
    bool operator==(const CRectD&) const = default;
};

// A point of the rubber band: where it is on the sheet (logical) and in the model (mm).
class CDrawPoint {
public:
    CPoint GetLogical() const { return m_ptLogical; }
    // The world values keep what they held.
    void SetLogical(int x, int y) { m_ptLogical = {x, y}; }
    double GetWorldX() const { return m_dWorldX; }
    double GetWorldY() const { return m_dWorldY; }
    void SetWorldX(double x) { m_dWorldX = x; }
    void SetWorldY(double y) { m_dWorldY = y; }
    bool operator==(const CDrawPoint&) const = default;

private:
    CPoint m_ptLogical;
    double m_dWorldX = 0.0;
    double m_dWorldY = 0.0;
};

}  // namespace kel
