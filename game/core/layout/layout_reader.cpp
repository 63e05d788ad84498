/*
 * Turns layout JSON into trees of nodes. ReadLayouts reads the text of each named file and passes
 * it to ParseLayout, where a NodeReader walks the objects depth-first. A node that names a piece
 * is expanded first: the piece comes from a cache shared by the layouts of one call, its
 * placeholders are filled in, and the node's own members are merged over it. The result is then
 * read like a plain node. Faults gather in one ContentReader per layout, so member readers may run
 * on after a fault; ParseLayout tests it at the end and gives up the whole layout.
 */
#include "game/layout/layout_reader.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/log_text.h"
#include "game/content/content_reader.h"

namespace game::layout {
namespace {

using content::ContentReader;
using content::FieldPath;
using content::ItemPath;
using Json = nlohmann::json;

// Top-level objects have depth 0 and a depth of 32 still passes, so a tree may have 33 levels of
// objects. The limit also ends the expansion of a piece that uses itself among its children.
constexpr int kMaxDepth = 32;

// The name becomes part of a file path, so slashes, dots and capitals are refused: "fruit_slot"
// passes, "../slot" does not. The length limit is 64 characters.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.size() <= 64 &&
           name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
}

/// The piece files of content/ui/pieces, each read and checked once for all the layouts read together: a piece is
/// used many times over (a fruit slot fifteen times).
class PieceFiles {
public:
    struct Piece {
        Json parameters;
        Json object;
        /// Empty when the file is a piece.
        std::string fault;
    };

    explicit PieceFiles(const std::filesystem::path& contentDir) : contentDir_(contentDir) {}

    // A piece that failed to read is cached too, with its fault, so its file is not read again.
    // The reference stays valid while further pieces are added, as a std::map does not move its
    // entries.
    const Piece& Get(const std::string& name) {
        auto found = pieces_.find(name);
        if (found == pieces_.end()) {
            found = pieces_.emplace(name, Read(name)).first;
        }
        return found->second;
    }

private:
    Piece Read(const std::string& name) const {
        // The piece has a reader of its own, so its fault names the piece's file; ExpandPiece then
        // quotes that text in the fault of the layout that uses it.
        ContentReader reader("content/ui/pieces/" + name + ".json");
        const Json piece = reader.ParseFile(contentDir_ / "ui" / "pieces" / (name + ".json"));
        reader.RefuseUnknownKeys(piece, "", {"parameters", "object"});
        Piece read{reader.Array(piece, "", "parameters"), reader.Object(piece, "", "object"), {}};
        if (!reader.ok()) {
            read.fault = reader.error();
        }
        return read;
    }

    // A reference, not a copy: the path given to the constructor must outlive this object.
    const std::filesystem::path& contentDir_;
    std::map<std::string, Piece, std::less<>> pieces_;
};

// Reads the nodes of one layout. The reader, the piece cache and the catalogue are only
// referenced, so they must outlive it; the fault state lives in the reader.
class NodeReader {
public:
    NodeReader(ContentReader& reader, PieceFiles& pieces, const BehaviourCatalogue& behaviours)
        : reader_(reader), pieces_(pieces), behaviours_(behaviours) {}

    // ReadList and ReadNode call each other down the tree. The loop ends at the first fault, and
    // the nodes read up to then are dropped when ParseLayout finds the reader not ok.
    std::vector<Node> ReadList(const Json& parent, const std::string& path, std::string_view key, int depth) {
        std::vector<Node> nodes;
        const Json& list = reader_.Array(parent, path, key);
        const std::string listPath = FieldPath(path, key);
        for (size_t i = 0; i < list.size() && reader_.ok(); ++i) {
            nodes.push_back(ReadNode(list[i], ItemPath(listPath, i), depth));
        }
        return nodes;
    }

private:
    Node ReadNode(const Json& given, const std::string& path, int depth) {
        if (!given.is_object()) {
            reader_.Fail(path, "an object");
            return {};
        }
        // Tested before a piece is expanded, so that pieces nested too deep stop here without
        // another expansion.
        if (depth > kMaxDepth) {
            reader_.Fail(path, "at most " + std::to_string(kMaxDepth) + " levels of children");
            return {};
        }
        // Faults inside a piece name the place of its use and the piece.
        const bool piece = given.contains("piece");
        const Json node = piece ? ExpandPiece(given, path) : given;
        if (piece) {
            const Json& name = given["piece"];
            // ExpandPiece has already reported a name that is not a string; the "?" stands in for
            // it because get<std::string> would throw on another type.
            return ReadMembers(node, path + " (piece " + (name.is_string() ? name.get<std::string>() : "?") + ")",
                               depth);
        }
        return ReadMembers(node, path, depth);
    }

    Node ReadMembers(const Json& node, const std::string& path, int depth) {
        // "piece" and "args" are not in the list. ExpandPiece removes the node's own, so "args"
        // without a piece is refused, and so is a piece whose top object is itself a use of
        // another piece. Pieces nest through children only.
        reader_.RefuseUnknownKeys(node, path,
                                  {"name", "rect", "position", "image", "label", "sprite", "camera", "button",
                                   "opacity", "layout", "active", "behaviours", "children"});
        Node read;
        read.name = reader_.String(node, path, "name");
        if (node.contains("rect")) {
            read.rect = ReadRect(reader_.Object(node, path, "rect"), FieldPath(path, "rect"));
        }
        if (node.contains("position")) {
            read.position = reader_.Point(node, path, "position");
        }
        // Both set the place of the same object: the builder would apply the rect and then
        // overwrite its place with the world position.
        if (read.rect && read.position) {
            reader_.Fail(FieldPath(path, "position"), "either a rect or a world position, not both");
        }
        if (node.contains("image")) {
            read.image = ReadImage(reader_.Object(node, path, "image"), FieldPath(path, "image"));
        }
        if (node.contains("label")) {
            read.label = ReadLabel(reader_.Object(node, path, "label"), FieldPath(path, "label"));
        }
        if (node.contains("sprite")) {
            read.sprite = ReadSprite(reader_.Object(node, path, "sprite"), FieldPath(path, "sprite"));
        }
        if (node.contains("camera")) {
            const Json& spec = reader_.Object(node, path, "camera");
            const std::string specPath = FieldPath(path, "camera");
            reader_.RefuseUnknownKeys(spec, specPath, {"size", "background", "backdrop"});
            // The lower limit keeps the camera's size above zero.
            read.camera = CameraSpec{reader_.FloatAtLeast(spec, specPath, "size", 0.01f),
                                     reader_.Color(spec, specPath, "background"),
                                     spec.contains("backdrop") ? reader_.String(spec, specPath, "backdrop") : ""};
        }
        if (node.contains("button")) {
            const Json& spec = reader_.Object(node, path, "button");
            const std::string specPath = FieldPath(path, "button");
            reader_.RefuseUnknownKeys(spec, specPath, {"deactivatedByPopups"});
            read.button =
                ButtonSpec{spec.contains("deactivatedByPopups") && reader_.Bool(spec, specPath, "deactivatedByPopups")};
        }
        if (node.contains("opacity")) {
            read.opacity = reader_.FloatAtLeast(node, path, "opacity", 0);
        }
        if (node.contains("layout")) {
            const Json& spec = reader_.Object(node, path, "layout");
            const std::string specPath = FieldPath(path, "layout");
            reader_.RefuseUnknownKeys(spec, specPath, {"spacing", "align", "fitLabels"});
            // The spacing also marks the node as a layout group: the builder adds the group only
            // when it is set, and the alignment and label fitting count only then.
            read.layoutSpacing = reader_.Float(spec, specPath, "spacing");
            if (spec.contains("align")) {
                read.layoutAlign = Alignment(spec, specPath);
            }
            read.layoutFitsLabels = spec.contains("fitLabels") && reader_.Bool(spec, specPath, "fitLabels");
        }
        if (node.contains("active")) {
            read.active = reader_.Bool(node, path, "active");
        }
        if (node.contains("behaviours")) {
            read.behaviours = ReadBehaviours(node, path);
        }
        if (node.contains("children")) {
            // The one place where the depth grows; expanding a piece does not add a level by
            // itself.
            read.children = ReadList(node, path, "children", depth + 1);
        }
        return read;
    }

    // Members left out keep the defaults of RectSpec. "anchor" sets both corners and is read
    // first, so a single corner can still be changed after it: anchor (0.5, 0) with anchorMax
    // (0.5, 1) gives the corners (0.5, 0) and (0.5, 1).
    RectSpec ReadRect(const Json& spec, const std::string& path) {
        reader_.RefuseUnknownKeys(spec, path, {"anchor", "anchorMin", "anchorMax", "pivot", "size", "position"});
        RectSpec rect;
        if (spec.contains("anchor")) {
            rect.anchorMin = rect.anchorMax = reader_.Point(spec, path, "anchor");
        }
        if (spec.contains("anchorMin")) {
            rect.anchorMin = reader_.Point(spec, path, "anchorMin");
        }
        if (spec.contains("anchorMax")) {
            rect.anchorMax = reader_.Point(spec, path, "anchorMax");
        }
        if (spec.contains("pivot")) {
            rect.pivot = reader_.Point(spec, path, "pivot");
        }
        if (spec.contains("size")) {
            rect.size = reader_.Point(spec, path, "size");
        }
        if (spec.contains("position")) {
            rect.position = reader_.Point(spec, path, "position");
        }
        return rect;
    }

    ImageSpec ReadImage(const Json& spec, const std::string& path) {
        reader_.RefuseUnknownKeys(spec, path, {"sprite", "color"});
        ImageSpec image;
        if (spec.contains("sprite")) {
            image.sprite = reader_.String(spec, path, "sprite");
        }
        if (spec.contains("color")) {
            image.color = reader_.Color(spec, path, "color");
        }
        return image;
    }

    LabelSpec ReadLabel(const Json& spec, const std::string& path) {
        reader_.RefuseUnknownKeys(spec, path, {"text", "size", "color", "align"});
        LabelSpec label;
        if (spec.contains("text")) {
            label.text = reader_.String(spec, path, "text");
        }
        if (spec.contains("size")) {
            label.size = reader_.FloatAtLeast(spec, path, "size", 1);
        }
        if (spec.contains("color")) {
            label.color = reader_.Color(spec, path, "color");
        }
        if (spec.contains("align")) {
            label.align = Alignment(spec, path);
        }
        return label;
    }

    engine::ui::HorizontalAlignment Alignment(const Json& spec, const std::string& path) {
        using engine::ui::HorizontalAlignment;
        const HorizontalAlignment alignments[] = {HorizontalAlignment::Left, HorizontalAlignment::Center,
                                                  HorizontalAlignment::Right};
        // OneOf gives an index into the words, so the words and the table above must keep the same
        // order: "center" is 1 and picks Center.
        return alignments[reader_.OneOf(spec, path, "align", {"left", "center", "right"})];
    }

    SpriteSpec ReadSprite(const Json& spec, const std::string& path) {
        reader_.RefuseUnknownKeys(spec, path, {"sprite", "size", "order"});
        SpriteSpec sprite;
        sprite.sprite = reader_.String(spec, path, "sprite");
        sprite.size = reader_.Size(spec, path, "size");
        if (spec.contains("order")) {
            sprite.order = reader_.Int(spec, path, "order", -1000);
        }
        return sprite;
    }

    std::vector<std::string> ReadBehaviours(const Json& node, const std::string& path) {
        std::vector<std::string> names;
        const Json& list = reader_.Array(node, path, "behaviours");
        const std::string listPath = FieldPath(path, "behaviours");
        for (size_t i = 0; i < list.size() && reader_.ok(); ++i) {
            // The type is tested first because get<std::string> throws on anything but a string.
            // Checking against the catalogue here reports an unknown name with its place in the
            // file, before anything is built.
            if (!list[i].is_string() || !behaviours_.Has(list[i].get<std::string>())) {
                reader_.Fail(ItemPath(listPath, i), "the name of a behaviour of the catalogue");
                break;
            }
            names.push_back(list[i].get<std::string>());
        }
        return names;
    }

    // The piece's object with its parameters replaced, under the node's own members (merged: a member of the node
    // replaces the piece's, an object member is merged field by field).
    Json ExpandPiece(const Json& node, const std::string& path) {
        const std::string pieceName = reader_.String(node, path, "piece");
        if (reader_.ok() && !IsPlainName(pieceName)) {
            reader_.Fail(FieldPath(path, "piece"), "the name of a piece of content/ui/pieces (a-z, 0-9, _)");
        }
        // Also taken when the fault came earlier. The caller still reads the empty object
        // returned, which does no harm as the layout is already given up.
        if (!reader_.ok()) {
            return Json::object();
        }
        const PieceFiles::Piece& piece = pieces_.Get(pieceName);
        if (!piece.fault.empty()) {
            reader_.Fail(FieldPath(path, "piece"), "a sound piece (" + piece.fault + ")");
            return Json::object();
        }
        const Json& parameters = piece.parameters;
        // A copy, because the cached piece must keep its placeholders for its next use with other
        // arguments.
        Json object = piece.object;

        const Json& args = node.contains("args") ? reader_.Object(node, path, "args") : Json::object();
        std::vector<std::pair<std::string, std::string>> replacements;
        for (const Json& parameter : parameters) {
            const std::string parameterName = parameter.is_string() ? parameter.get<std::string>() : "";
            // For the parameter "index" with the args {"index": "3"}, the pair is "${index}" and
            // "3". Arguments are read as strings, so a number has to be given in quotes.
            replacements.emplace_back("${" + parameterName + "}",
                                      reader_.String(args, FieldPath(path, "args"), parameterName));
        }
        for (const auto& item : args.items()) {
            const std::string placeholder = "${" + item.key() + "}";
            // An argument the piece does not declare is a fault, so a misspelt name is reported
            // and not silently ignored.
            const bool known = std::any_of(replacements.begin(), replacements.end(),
                                           [&placeholder](const auto& entry) { return entry.first == placeholder; });
            if (!known) {
                reader_.Fail(FieldPath(FieldPath(path, "args"), engine::LogText(item.key())),
                             "a parameter of the piece " + pieceName);
            }
        }
        // Done before the merge, so placeholders are filled only in what the piece brings; the
        // node's own members are left as written. A piece used inside this one gets its args
        // filled here, before it is expanded in its turn.
        Replace(object, replacements, FieldPath(path, "piece"));

        Json own = node;
        own.erase("piece");
        own.erase("args");
        // JSON merge patch rules: a rect with only a position keeps the piece's size, a null
        // removes the piece's member, and an array replaces the piece's whole, so own "children"
        // do not add to the piece's.
        object.merge_patch(own);
        return object;
    }

    // Goes through the values of arrays and objects at any depth. Object keys are not touched, and
    // numbers and booleans pass unchanged.
    void Replace(Json& value, const std::vector<std::pair<std::string, std::string>>& replacements,
                 const std::string& path) {
        if (value.is_string()) {
            std::string text = value.get<std::string>();
            for (const auto& [from, to] : replacements) {
                // The search goes on behind the inserted text, so a value that contains its own
                // placeholder cannot make the loop endless. With "2" for "${i}", "slot_${i}_${i}"
                // becomes "slot_2_2".
                for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
                    text.replace(at, from.size(), to);
                }
            }
            // Whatever still opens a placeholder has no parameter to fill it. This catches
            // misspelt names in the piece, and "${" brought in by an argument.
            if (text.find("${") != std::string::npos) {
                reader_.Fail(path, "only the piece's own parameters in \"" + engine::LogText(text) + "\"");
            }
            // The result stays a string, so a parameter can fill only members that are read as
            // text, not a size or a flag.
            value = text;
        } else if (value.is_structured()) {
            for (Json& member : value) {
                Replace(member, replacements, path);
            }
        }
    }

    ContentReader& reader_;
    PieceFiles& pieces_;
    const BehaviourCatalogue& behaviours_;
};

// Does the work for both public functions; the caller owns the piece cache and so decides how many
// layouts share it.
engine::Result<Layout> ParseLayout(std::string_view text, const std::string& name, PieceFiles& pieces,
                                   const BehaviourCatalogue& behaviours) {
    Layout layout;
    layout.name = name;
    layout.file = "content/ui/" + name + ".json";
    ContentReader reader(layout.file);
    const Json root = reader.Parse(text);
    reader.RefuseUnknownKeys(root, "", {"objects"});
    layout.objects = NodeReader(reader, pieces, behaviours).ReadList(root, "", "objects", 0);
    if (!reader.ok()) {
        return engine::Fault{reader.error()};
    }
    return layout;
}

} // namespace

// For a single text: the piece cache lives for this call only, so pieces are read anew each time.
engine::Result<Layout> ParseLayout(std::string_view text, const std::string& name,
                                   const std::filesystem::path& contentDir, const BehaviourCatalogue& behaviours) {
    PieceFiles pieces(contentDir);
    return ParseLayout(text, name, pieces, behaviours);
}

// All or nothing: the first fault ends the reading and the layouts read before it are dropped. On
// success they come in the order of the names.
engine::Result<std::vector<Layout>> ReadLayouts(const std::filesystem::path& contentDir,
                                                const std::vector<std::string>& names,
                                                const BehaviourCatalogue& behaviours) {
    PieceFiles pieces(contentDir);
    std::vector<Layout> layouts;
    for (const std::string& name : names) {
        ContentReader reader("content/ui/" + name + ".json");
        const std::string text = reader.ReadText(contentDir / "ui" / (name + ".json"));
        if (!reader.ok()) {
            return engine::Fault{reader.error()};
        }
        auto layout = ParseLayout(text, name, pieces, behaviours);
        if (!layout) {
            return layout.fault();
        }
        layouts.push_back(*std::move(layout));
    }
    return layouts;
}

} // namespace game::layout
