// Comparing and printing the window system's points, sizes and rectangles
// in expectations (the system's own structures have no operators).
#pragma once

#include <ostream>

#include "platform/api/WinApi.h"

inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
inline bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

inline std::ostream& operator<<(std::ostream& out, const POINT& p) { return out << '(' << p.x << ", " << p.y << ')'; }
inline std::ostream& operator<<(std::ostream& out, const SIZE& s) { return out << s.cx << 'x' << s.cy; }
inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << '(' << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ')';
}
