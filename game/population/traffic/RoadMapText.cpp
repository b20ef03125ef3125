/*
 * Converts between the JSON text of a typed array of road points and RoadPoint objects joined by
 * links. Reading is driven by the parser's callbacks: they push and pop frames, the top frame
 * decides which value may come next, and values go straight into the result. Points can be shared
 * or form loops, so the writer gives a point in full once and then as a "$ref" to its "$id". It
 * counts the meetings first, then walks the links with a stack of its own. A failed read keeps its
 * first reason and returns no points.
 */
#include "game/population/traffic/RoadMapText.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/NumberText.h"
#include "game/runtime/ValueText.h"

namespace game {

namespace {

using Json = nlohmann::json;

// --- Reading: a SAX walk with one frame per open object or array.

enum class FrameKind : uint8_t { Top, PointArray, Point, Vector, Links, Link, Skip };

// The member whose value comes next.
enum class Member : uint8_t {
    None,
    Unknown,  // skipped
    Content,
    Type,
    Id,
    Ref,
    SetAutoPoints,
    TrafficPoints,
    Point,
    RoadLinks,
    LineCount,
    SpeedLimit,
    X,
    Y,
    Z,
    Link,
    SpacerLineWidth,
};

// The state of one open object or array. While a child frame is open, member in its parent still
// names the value being read; Done clears it when the child closes.
struct Frame {
    FrameKind kind;
    Member member = Member::None;
    uint32_t seen = 0;          // members met, to refuse one given twice
    RoadPoint* point = nullptr;  // Point (once made), Vector, Links, Link: the point they fill
    size_t link = 0;             // Link: its index in the point's RoadLinks
    bool isRef = false;          // Point: a {"$ref"} object
    bool refRead = false;
    int skipDepth = 0;           // Skip: open objects and arrays inside the skipped value
    // Point: where it goes once made or found: the array, or a link (owner and index).
    RoadPoint* linkOwner = nullptr;
    size_t linkIndex = 0;
};

// A number as a float: none beyond float range, where the shortest texts of the float maximum
// (3.4028235e38) count as within, since they round to it.
std::optional<float> ToFloat(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    constexpr double kHalfStep = 0x1p103;  // half the spacing of floats at the maximum
    // 3.4028235e38 exceeds the float maximum by about 3.4e30, less than the half step of about
    // 1.0e31, so it is taken as the maximum.
    if (std::fabs(v) > kMax && std::fabs(v) < kMax + kHalfStep) return v < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    return engine::FloatWithinRange(v);
}

// A name counts only in the kind of object it belongs to: "Link" is known in a link but not in a
// point. Any other name gives Unknown, whose value is passed over and not refused, so extra
// members do no harm to a read.
Member MemberOf(FrameKind kind, const std::string& name) {
    switch (kind) {
        case FrameKind::Top:
            if (name == "$content") return Member::Content;
            if (name == "$type") return Member::Type;
            break;
        case FrameKind::Point:
            if (name == "$id") return Member::Id;
            if (name == "$ref") return Member::Ref;
            if (name == "$type") return Member::Type;
            if (name == "setAutoPoints") return Member::SetAutoPoints;
            if (name == "trafficPoints") return Member::TrafficPoints;
            if (name == "Point") return Member::Point;
            if (name == "RoadLinks") return Member::RoadLinks;
            if (name == "LineCount") return Member::LineCount;
            if (name == "SpeedLimit") return Member::SpeedLimit;
            break;
        case FrameKind::Vector:
            if (name == "x") return Member::X;
            if (name == "y") return Member::Y;
            if (name == "z") return Member::Z;
            break;
        case FrameKind::Link:
            if (name == "Link") return Member::Link;
            if (name == "SpacerLineWidth") return Member::SpacerLineWidth;
            break;
        default: break;
    }
    return Member::Unknown;
}

// The handler the JSON parser calls; a callback that returns false stops the parse. Frames, links
// and ids_ hold plain pointers to points in out_.storage, so that container must keep its elements
// in place as it grows.
class RoadMapReader {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit RoadMapReader(RoadMapContent& out) : out_(out) {}

    // Whether the whole text was a road map; `error` holds the reason when not.
    bool Finish(bool parsed) {
        if (!parsed) return false;
        if (!topDone_) return Fail("the text holds no road map");
        // The text {} is well-formed JSON and closes its top object, yet it is refused here.
        if (!typeSeen_) return Fail("the text names no \"$type\" (it must be an array of road points)");
        if (!contentSeen_) return Fail("the text holds no \"$content\" array");
        return true;
    }

    // Null stands for an empty list at "RoadLinks" and is passed over at an unknown member;
    // everywhere else it is refused, with messages of their own for a link's target and an array's
    // element.
    bool null() {
        if (Skipping()) return true;
        if (stack_.empty()) return PlainRoot();
        Frame& f = Top();
        if (f.kind == FrameKind::Point && f.member == Member::RoadLinks) return Done(f);  // no links
        if (f.kind == FrameKind::Link && f.member == Member::Link) return Fail(Where() + "a link to no point");
        if (f.kind == FrameKind::PointArray) return Fail(Where() + "an element that is no point");
        return Scalar("null");
    }
    bool boolean(bool v) {
        if (Skipping()) return true;
        if (stack_.empty()) return PlainRoot();
        Frame& f = Top();
        if (f.kind == FrameKind::Point && f.member == Member::SetAutoPoints) return Done(f, Set(f.point->setAutoPoints, v));
        if (f.kind == FrameKind::Point && f.member == Member::TrafficPoints) return Done(f, Set(f.point->trafficPoints, v));
        return Scalar("a true or false");
    }
    // The range is tested on the 64-bit value. Number uses the narrowed one only when that test
    // held.
    bool number_integer(number_integer_t v) { return Number(double(v), v >= INT32_MIN && v <= INT32_MAX, int32_t(v)); }
    bool number_unsigned(number_unsigned_t v) { return Number(double(v), v <= uint64_t(INT32_MAX), int32_t(v)); }
    bool number_float(number_float_t v, const string_t&) {
        // A lane count written as 3.0 is read as 3, while 3.5 is refused. The cast is made only
        // for a value in range, as it would be undefined for any other.
        const bool whole = std::trunc(v) == v && v >= INT32_MIN && v <= INT32_MAX;
        return Number(v, whole, whole ? int32_t(v) : 0);
    }
    bool string(string_t& s) {
        if (Skipping()) return true;
        if (stack_.empty()) return PlainRoot();
        Frame& f = Top();
        switch (f.member) {
            case Member::Type:
                if (f.kind == FrameKind::Top) {
                    if (s != RoadPointArrayType) return Fail("the text is a \"" + s + "\", not an array of road points");
                    typeSeen_ = true;
                    return Done(f);
                }
                if (f.kind == FrameKind::Point) {
                    if (s != "Game.Traffic.RoadPoint") return Fail(Where() + "a \"" + s + "\" where a road point belongs");
                    return Done(f);
                }
                break;
            case Member::Id: {
                if (f.kind != FrameKind::Point) break;
                // The point already exists, since key makes it at the first member. Entering it
                // now, before its links are read, lets a link nested inside this very point refer
                // back to it.
                if (!ids_.emplace(s, f.point).second) return Fail(Where() + "the \"$id\" \"" + s + "\" is given twice");
                return Done(f);
            }
            case Member::Ref: {
                if (f.kind != FrameKind::Point) break;
                auto it = ids_.find(s);
                if (it == ids_.end()) return Fail(Where() + "the \"$ref\" \"" + s + "\" names no point read before it");
                f.refRead = true;
                // A reference makes no new point: the one found goes into the link or array where
                // the reference stands.
                Place(f, it->second);
                return Done(f);
            }
            case Member::SpeedLimit:
                // The save format writes a float beyond every number as this text.
                if (s == "Infinity") return Done(f, Set(f.point->SpeedLimit, std::numeric_limits<float>::infinity()));
                break;
            default: break;
        }
        return Scalar("a string");
    }
    bool binary(binary_t&) { return Skipping() || (stack_.empty() ? PlainRoot() : Scalar("binary data")); }

    // Picks the new frame from the one around it: an element of the content array or a link's
    // target opens a Point frame, an element of "RoadLinks" a Link frame, and a point's "Point" a
    // Vector frame.
    bool start_object(std::size_t) {
        if (Skipping()) return Deeper();
        if (stack_.empty()) {
            if (topDone_) return Fail("more than one value in the text");
            stack_.push_back({FrameKind::Top});
            return true;
        }
        Frame& f = Top();
        switch (f.kind) {
            case FrameKind::PointArray:
                stack_.push_back({FrameKind::Point});
                return true;
            case FrameKind::Links: {
                RoadPoint* owner = f.point;
                // The link exists from its opening brace, and its frame knows it by owner and
                // index, which stay valid however the vector moves its elements.
                owner->RoadLinks.push_back({});
                Frame link{FrameKind::Link};
                link.point = owner;
                link.link = owner->RoadLinks.size() - 1;
                stack_.push_back(link);
                return true;
            }
            case FrameKind::Point:
                if (f.member == Member::Point) {
                    Frame v{FrameKind::Vector};
                    v.point = f.point;
                    stack_.push_back(v);
                    return true;
                }
                break;
            case FrameKind::Link:
                if (f.member == Member::Link) {
                    Frame p{FrameKind::Point};
                    // Whether this object is a new point or a reference shows only at its first
                    // member, so the frame carries the place to fill and Place sets the link
                    // later.
                    p.linkOwner = f.point;
                    p.linkIndex = f.link;
                    stack_.push_back(p);
                    return true;
                }
                break;
            default: break;
        }
        // Only an unknown member may hold an object of no expected kind; it is skipped up to its
        // matching end.
        if (f.member == Member::Unknown) return StartSkip();
        return Structure("an object");
    }
    bool key(string_t& name) {
        if (Skipping()) return true;
        Frame& f = Top();
        Member m = MemberOf(f.kind, name);
        // The first member settles what the object is. A "$ref" makes it a reference; any other
        // name, even an unknown one, makes the point at once, so a "$ref" coming later is refused.
        if (f.kind == FrameKind::Point) {
            if (f.isRef) {
                m = Member::Unknown;  // a reference's other members say nothing
            } else if (m == Member::Ref) {
                if (f.point) return Fail(Where() + "a \"$ref\" beside the members of a point");
                f.isRef = true;
            } else if (!f.point) {
                Make(f);
            }
        }
        if (m != Member::Unknown) {
            // Each member has its own bit: LineCount is 10 and uses 0x400, and the last,
            // SpacerLineWidth, is 16. A Member value above 31 would not fit in seen. Unknown names
            // are not tracked and may repeat.
            const uint32_t bit = 1u << uint32_t(m);
            if (f.seen & bit) return Fail(Where() + "the member \"" + name + "\" is given twice");
            f.seen |= bit;
        }
        f.member = m;
        return true;
    }
    bool end_object() {
        if (Skipping()) return Shallower();
        // A copy, because popping destroys the frame while its fields are still needed; after the
        // pop, Top is the parent.
        Frame f = Top();
        stack_.pop_back();
        switch (f.kind) {
            case FrameKind::Top: topDone_ = true; break;
            case FrameKind::Point:
                if (f.isRef && !f.refRead) return Fail(Where() + "a \"$ref\" that is no string");
                if (!f.isRef && !f.point) Make(f);  // {}: a point with every member at its default
                if (!stack_.empty()) Done(Top());
                break;
            case FrameKind::Link:
                // Catches a link object that never named its target, such as {}. As a null target
                // is refused too, each link of a completed read leads to a point.
                if (!f.point->RoadLinks[f.link].Link) return Fail(Where() + "a link to no point");
                break;
            default:
                if (!stack_.empty()) Done(Top());
                break;
        }
        return true;
    }
    bool start_array(std::size_t) {
        if (Skipping()) return Deeper();
        if (stack_.empty()) return Fail("the text is a bare array, not a typed array of road points");
        Frame& f = Top();
        if (f.kind == FrameKind::Top && f.member == Member::Content) {
            // Set when the array opens, so an empty one counts as a road map with no points.
            contentSeen_ = true;
            stack_.push_back({FrameKind::PointArray});
            return true;
        }
        if (f.kind == FrameKind::Point && f.member == Member::RoadLinks) {
            Frame links{FrameKind::Links};
            links.point = f.point;
            stack_.push_back(links);
            return true;
        }
        if (f.member == Member::Unknown) return StartSkip();
        return Structure("an array");
    }
    bool end_array() {
        if (Skipping()) return Shallower();
        stack_.pop_back();
        // Ends the member that held the array, "$content" or "RoadLinks", in the frame below.
        if (!stack_.empty()) Done(Top());
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        return Fail("malformed JSON at byte " + std::to_string(position) + " (" + e.what() + ")");
    }

private:
    Frame& Top() { return stack_.back(); }
    bool PlainRoot() { return Fail("the text is a plain value, not a typed array of road points"); }
    bool Skipping() const { return !stack_.empty() && stack_.back().kind == FrameKind::Skip; }
    // One Skip frame covers the whole value, however deep. For {"a":[1]} the opening brace pushes
    // the frame, [ raises skipDepth to 1, ] lowers it to 0, and the closing brace pops the frame
    // and ends the member.
    bool StartSkip() {
        stack_.push_back({FrameKind::Skip});
        return true;
    }
    bool Deeper() {
        ++stack_.back().skipDepth;
        return true;
    }
    bool Shallower() {
        Frame& f = stack_.back();
        if (f.skipDepth > 0) {
            --f.skipDepth;
            return true;
        }
        stack_.pop_back();
        if (!stack_.empty()) Done(Top());
        return true;
    }

    // A member's value was taken: the next one needs its own name first.
    static bool Done(Frame& f, bool ok = true) {
        f.member = Member::None;
        return ok;
    }
    template <class T>
    static bool Set(T& field, T value) {
        field = value;
        return true;
    }

    // The three number callbacks meet here: v feeds the float fields, asInt feeds the lane count
    // and means something only when isInt32 is true.
    bool Number(double v, bool isInt32, int32_t asInt) {
        if (Skipping()) return true;
        if (stack_.empty()) return PlainRoot();
        Frame& f = Top();
        // With finiteOnly an infinite result is refused. The speed limit alone is read without it,
        // matching the "Infinity" text accepted for that field.
        auto asFloat = [&](float& field, bool finiteOnly) {
            const std::optional<float> value = ToFloat(v);
            if (!value || (finiteOnly && !std::isfinite(*value)))
                return Fail(Where() + "the number " + engine::GeneralNumberText(v, 9) + " lies outside float range");
            field = *value;
            return Done(f);
        };
        switch (f.member) {
            case Member::LineCount:
                if (!isInt32) return Fail(Where() + "a lane count that is no 32-bit whole number");
                return Done(f, Set(f.point->LineCount, asInt));
            case Member::SpeedLimit: return asFloat(f.point->SpeedLimit, false);
            case Member::X: return asFloat(f.point->Point.x, true);
            case Member::Y: return asFloat(f.point->Point.y, true);
            case Member::Z: return asFloat(f.point->Point.z, true);
            case Member::SpacerLineWidth: return asFloat(f.point->RoadLinks[f.link].SpacerLineWidth, true);
            default: return Scalar("a number");
        }
    }

    // A plain value where none belongs, or one to skip.
    bool Scalar(const char* what) {
        Frame& f = Top();
        // A plain value needs no Skip frame: ending the member already passes over it.
        if (f.member == Member::Unknown) return Done(f);
        // Array frames have no member for Expected to go by, so their messages are built here.
        if (f.kind == FrameKind::PointArray) return Fail(Where() + std::string(what) + " where a road point belongs");
        if (f.kind == FrameKind::Links) return Fail(Where() + std::string(what) + " where a link belongs");
        return Fail(Where() + std::string(what) + " where " + Expected(f) + " belongs");
    }
    bool Structure(const char* what) {
        return Fail(Where() + std::string(what) + " where " + Expected(Top()) + " belongs");
    }
    static std::string Expected(const Frame& f) {
        switch (f.member) {
            case Member::Content: return "the array of road points";
            case Member::Type: return "the type name";
            case Member::Id:
            case Member::Ref: return "an identifier string";
            case Member::SetAutoPoints:
            case Member::TrafficPoints: return "a true or false";
            case Member::Point: return "a position {x, y, z}";
            case Member::RoadLinks: return "the array of links";
            case Member::LineCount: return "a lane count";
            case Member::Link: return "a road point";
            default: return "a number";
        }
    }

    // A new point: every point the text makes is kept, so that a link never dangles.
    void Make(Frame& f) {
        // The frame keeps the pointer because the members that follow are stored through it.
        f.point = &out_.storage.emplace_back();
        Place(f, f.point);
    }
    void Place(const Frame& f, RoadPoint* p) {
        // A link's target goes into that link alone, so points holds just the entries of the
        // content array, in text order. An entry given as a reference appears there again as the
        // same pointer.
        if (f.linkOwner) f.linkOwner->RoadLinks[f.linkIndex].Link = p;
        else out_.points.push_back(p);
    }

    // The last point begun, counting from 0 in the order of the text.
    std::string Where() const {
        return "road point " + std::to_string(out_.storage.empty() ? 0 : out_.storage.size() - 1) + ": ";
    }

    bool Fail(std::string why) {
        // The first reason stays, so a later failure cannot hide what went wrong first.
        if (out_.error.empty()) out_.error = std::move(why);
        return false;
    }

    RoadMapContent& out_;
    std::vector<Frame> stack_;
    std::unordered_map<std::string, RoadPoint*> ids_;
    bool topDone_ = false, typeSeen_ = false, contentSeen_ = false;
};

// --- Writing

void AppendPointHead(std::string& out, const RoadPoint& p, const std::unordered_map<const RoadPoint*, int>& ids) {
    out += '{';
    // The id comes ahead of the links because the reader resolves a "$ref" only to an id it has
    // already met, and a link further in may lead back to this point. A point met once gets no id.
    if (auto it = ids.find(&p); it != ids.end()) {
        out += "\"$id\":";
        AppendJsonString(out, std::to_string(it->second));
        out += ',';
    }
    out += "\"setAutoPoints\":";
    out += p.setAutoPoints ? "true" : "false";
    out += ",\"trafficPoints\":";
    out += p.trafficPoints ? "true" : "false";
    out += ",\"Point\":{\"x\":";
    AppendJsonNumber(out, p.Point.x);
    out += ",\"y\":";
    AppendJsonNumber(out, p.Point.y);
    out += ",\"z\":";
    AppendJsonNumber(out, p.Point.z);
    // The links array is left open: WriteRoadMap adds the links and AppendPointTail closes it.
    out += "},\"RoadLinks\":[";
}

void AppendPointTail(std::string& out, const RoadPoint& p) {
    out += "],\"LineCount\":";
    out += std::to_string(p.LineCount);
    out += ",\"SpeedLimit\":";
    AppendJsonNumber(out, p.SpeedLimit);
    out += '}';
}

void AppendRef(std::string& out, int id) {
    out += "{\"$ref\":";
    AppendJsonString(out, std::to_string(id));
    out += '}';
}

}  // namespace

RoadMapContent ReadRoadMap(std::string_view text) {
    RoadMapContent out;
    RoadMapReader reader(out);
    bool parsed = false;
    // A standard exception thrown while parsing becomes an error text, so a caller has one place
    // to look for a failure.
    try {
        parsed = Json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const std::exception& e) {
        if (out.error.empty()) out.error = std::string("malformed JSON (") + e.what() + ")";
    }
    if (!reader.Finish(parsed)) {
        if (out.error.empty()) out.error = "malformed JSON";
        // Points read before the failure are dropped, as their links may still lack targets; the
        // caller gets the whole map or none of it.
        out.storage.clear();
        out.points.clear();
    }
    return out;
}

// Needs two passes, because a point's "$id" stands in its head and must be written before a second
// mention of the point is reached. Null entries and null links are written as null.
std::string WriteRoadMap(const std::vector<const RoadPoint*>& points) {
    // Which points are met more than once (those carry an "$id"): the array's entries and
    // every link of every point reached.
    std::unordered_map<const RoadPoint*, int> met;
    std::vector<const RoadPoint*> reached;
    auto meet = [&](const RoadPoint* p) {
        // Only the first meeting adds the point to reached; later ones just raise its count, which
        // is what ends the walk on a loop of roads.
        if (p && met[p]++ == 0) reached.push_back(p);
    };
    for (const RoadPoint* p : points) meet(p);
    // The list grows while it is walked, so it is indexed: an iterator would be invalidated by the
    // push in meet.
    for (size_t i = 0; i < reached.size(); ++i)
        for (const RoadLink& l : reached[i]->RoadLinks) meet(l.Link);

    std::unordered_map<const RoadPoint*, int> ids;
    std::unordered_set<const RoadPoint*> written;
    int nextId = 0;
    std::string out = "{\"$content\":[";
    struct Open {
        const RoadPoint* point;
        size_t next;  // the link to write next
    };
    std::vector<Open> open;
    // Begins a point's full form, or writes its reference when it has begun before.
    auto begin = [&](const RoadPoint* p) {
        // A point counts as written from its start, so a loop back into a point still open gets a
        // reference. The id is there, since a point that arrives twice here was also counted at
        // least twice in the first pass.
        if (!written.insert(p).second) {
            AppendRef(out, ids.at(p));
            return false;
        }
        // Ids count up from 0 in the order in which shared points are first written.
        if (met[p] > 1) ids.emplace(p, nextId++);
        AppendPointHead(out, *p, ids);
        open.push_back({p, 0});
        return true;
    };
    for (size_t i = 0; i < points.size(); ++i) {
        if (i) out += ',';
        if (!points[i]) {
            out += "null";
            continue;
        }
        if (!begin(points[i])) continue;
        // Goes depth first without recursion, so a long chain of roads costs heap memory and not
        // call stack.
        while (!open.empty()) {
            // Valid for this round only: begin may push onto open and move its elements, so top
            // must not be used after that call.
            Open& top = open.back();
            const std::vector<RoadLink>& links = top.point->RoadLinks;
            // If A links to B, one round writes A's {"Link": and B's head, and the next rounds
            // finish B. Then A is on top again with next = 1, and the width and brace of link 0
            // are written here. Links to null or to a written point are closed the same way, one
            // round later.
            if (top.next > 0) {  // the link before this one was left open for its target
                out += ",\"SpacerLineWidth\":";
                AppendJsonNumber(out, links[top.next - 1].SpacerLineWidth);
                out += '}';
            }
            if (top.next == links.size()) {
                AppendPointTail(out, *top.point);
                open.pop_back();
                continue;
            }
            // The index moves on before begin is called, so that A resumes behind this link once
            // its target is finished.
            const RoadLink& l = links[top.next++];
            if (top.next > 1) out += ',';
            out += "{\"Link\":";
            if (!l.Link) out += "null";
            else begin(l.Link);  // a new point goes on the stack; the link closes when it ends
        }
    }
    // The type follows the content; the reader takes the two in either order, as it checks for
    // both only at the end.
    out += "],\"$type\":";
    AppendJsonString(out, RoadPointArrayType);
    out += '}';
    return out;
}

std::string WriteRoadMap(const std::vector<RoadPoint*>& points) {
    // The pointers are copied because a vector of RoadPoint* does not convert to a vector of const
    // RoadPoint*; the points themselves are not copied.
    return WriteRoadMap(std::vector<const RoadPoint*>(points.begin(), points.end()));
}

}  // namespace game
