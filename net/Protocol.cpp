/*
 * Turns the game's messages into wire bytes and lets a peer's input reach the game state only
 * after it has passed every condition. Outgoing messages are built as tag and text, encoded by
 * encodeMessage() and, for a peer that understands frames, wrapped by framedControl(). Incoming
 * shots and fleets go through the accept functions, which only read the state and return nothing
 * on refusal; applyFleet() alone writes to it.
 */
#include "Protocol.h"

#include "core/Cp1251.h"
#include "core/Placement.h"

#include <algorithm>

namespace tarnok {

namespace {

constexpr std::array<std::pair<Tag, const char*>, 5> Tags = {{
    {Tag::Yes, "YES"},
    {Tag::Nam, "NAM"},
    {Tag::Shp, "SHP"},
    {Tag::Nnn, "NNN"},
    {Tag::Ttt, "TTT"},
}};

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int digitValue(QChar c) {
    return c.unicode() - u'0';
}

} // namespace

// Kept apart from Tags so that tagAt(), which searches only the five plain tags, does not
// recognise these in an unframed message. tagBytes() searches both tables, as sending needs either
// kind.
constexpr std::array<std::pair<Tag, const char*>, 4> FramedTags = {{
    {Tag::Sys, "SYS"},
    {Tag::Fpc, "FPC"},
    {Tag::Fpa, "FPA"},
    {Tag::Fpr, "FPR"},
}};

bool framedOnly(Tag tag) {
    return std::any_of(FramedTags.begin(), FramedTags.end(),
                       [tag](const auto& t) { return t.first == tag; });
}

std::optional<Tag> framedOnlyTagAt(QByteArrayView bytes) {
    if (bytes.size() < TagLength) return std::nullopt;
    const QByteArrayView head = bytes.first(TagLength);
    for (const auto& [t, text] : FramedTags)
        if (head == QByteArrayView(text, TagLength)) return t;
    return std::nullopt;
}

QByteArray tagBytes(Tag tag) {
    for (const auto& [t, text] : FramedTags)
        if (t == tag) return QByteArray(text, TagLength);
    for (const auto& [t, text] : Tags)
        if (t == tag) return QByteArray(text, TagLength);
    return {};
}

std::optional<Tag> tagAt(QByteArrayView bytes) {
    if (bytes.size() < TagLength) return std::nullopt;
    const QByteArrayView head = bytes.first(TagLength);
    for (const auto& [t, text] : Tags)
        if (head == QByteArrayView(text, TagLength)) return t;
    return std::nullopt;
}

QByteArray encodeMessage(const Message& message) {
    QByteArray payload = encodeCp1251(message.payload);
    if (message.tag == Tag::Ttt && payload.size() > MaxChatLength) {
        // A line break is cut whole, never in half.
        const bool splitsBreak =
            payload[MaxChatLength - 1] == '\r' && payload[MaxChatLength] == '\n';
        // With CR at index 65499 and LF at 65500 the cut falls between them, so the text ends at
        // 65499 bytes and loses both.
        payload.truncate(splitsBreak ? MaxChatLength - 1 : MaxChatLength);
    }
    return tagBytes(message.tag) + payload;
}

Message yesMessage(const QString& curName) {
    return {Tag::Yes, curName + netNameSuffix()};
}

Message nameMessage(const QString& curName) {
    return {Tag::Nam, curName + netNameSuffix()};
}

Message shotMessage(int cell) {
    return {Tag::Nnn, QString::number(cell)};
}

Message chatMessage(const QString& text) {
    // A line break goes out as CR LF, which is what a multi-line box of the
    // peer's holds; one already written so stays as it is.
    QString wire;
    // Room for the worst case, in which each LF still needs its CR: "a\nb" grows from three
    // characters to four.
    wire.reserve(text.size() + text.count(u'\n'));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) wire += u'\r';
        wire += text[i];
    }
    return {Tag::Ttt, wire};
}

QString fleetText(const Side& side) {
    QString text;
    text.reserve(FleetTextLength);
    for (int i = 0; i < ShipCount; ++i) {
        const auto k = static_cast<size_t>(i);
        // Always two digits, because parseFleet() finds each ship by position: a standing ship
        // with its head in cell 7 gives "071".
        text += QStringLiteral("%1").arg(side.ShipCell[k], 2, 10, QLatin1Char('0'));
        text += side.ShipDir[k] == Direction::Lying ? QLatin1Char('0') : QLatin1Char('1');
    }
    return text;
}

Message fleetMessage(const Side& side) {
    return {Tag::Shp, fleetText(side)};
}

std::optional<Fleet> parseFleet(QStringView payload) {
    if (payload.size() != FleetTextLength) return std::nullopt;
    // All characters are tested before any arithmetic, as digitValue() gives a meaningful number
    // only for '0' to '9'. QChar's own isDigit() would let other scripts' digits through.
    for (QChar c : payload)
        if (!isDigit(c)) return std::nullopt;

    // Stand the ships one by one on a scratch sea, as automatic placement
    // does, so the rule is core's own.
    Side sea;
    sea.Place.fill(-1);
    Fleet fleet;
    for (int i = 0; i < ShipCount; ++i) {
        const auto k = static_cast<size_t>(i);
        const QStringView group = payload.sliced(3 * i, 3);
        const int head = digitValue(group[0]) * 10 + digitValue(group[1]);
        if (group[2] != u'0' && group[2] != u'1') return std::nullopt;
        const Direction dir = group[2] == u'0' ? Direction::Lying : Direction::Standing;
        if (!canStand(sea, i, head, dir)) return std::nullopt;

        sea.Bar[k].Head = static_cast<Integer>(head);
        sea.ShipDir[k] = dir;
        // The ship is entered in the sea before the next one is tried, so each ship is judged
        // against those already standing. One refusal drops the whole fleet.
        markPlace(sea);

        fleet.head[k] = static_cast<Integer>(head);
        fleet.dir[k] = dir;
    }
    return fleet;
}

std::optional<int> acceptShot(const GameState& g, bool seaClosed, QStringView payload) {
    const bool afterReady = g.gameMode == GameMode::Network && g.gameOn && !g.placing;
    if (!afterReady || !seaClosed) return std::nullopt;
    // Two digits at most keep the number within 0..99, so it can index Cell below without a
    // further range test. "7" and "07" both name cell 7.
    if (payload.isEmpty() || payload.size() > 2) return std::nullopt;
    int cell = 0;
    for (QChar c : payload) {
        if (!isDigit(c)) return std::nullopt;
        cell = cell * 10 + digitValue(c);
    }
    const Integer state = g.Me.Cell[static_cast<size_t>(cell)];
    // A cell already resolved is refused, so a repeated shot is not played twice.
    if (state != CellUnknown && state != CellKnownEmpty) return std::nullopt;
    return cell;
}

bool fleetExpected(const GameState& g) {
    return g.gameMode == GameMode::Network && !fleetPlaced(g.Adver);
}

std::optional<Fleet> acceptFleet(const GameState& g, QStringView payload) {
    if (!fleetExpected(g)) return std::nullopt;
    return parseFleet(payload);
}

// Nothing is tested here: the fleet must come from parseFleet(). ShipCell and the bar's Head
// receive the same cell, and the bars stay hidden from the player.
void applyFleet(GameState& g, const Fleet& fleet) {
    Side& adver = g.Adver;
    for (int i = 0; i < ShipCount; ++i) {
        const auto k = static_cast<size_t>(i);
        const int head = fleet.head[k];
        adver.ShipCell[k] = fleet.head[k];
        adver.ShipDir[k] = fleet.dir[k];
        ShipBar& bar = adver.Bar[k];
        bar.Visible = false;
        bar.Head = static_cast<Integer>(head);
    }
}

bool receiveFleet(GameState& g, QStringView payload) {
    const std::optional<Fleet> fleet = acceptFleet(g, payload);
    if (!fleet) return false;
    applyFleet(g, *fleet);
    return true;
}

// The first three letters match no entry in either tag table, so tagAt() finds no message in the
// greeting; the same holds for the heartbeat and the farewell.
QByteArray helloBytes() {
    return QByteArrayLiteral("TRKF");
}

QByteArray framedMessage(const Message& message) {
    return framedControl(encodeMessage(message));
}

QByteArray heartbeatBytes() {
    return QByteArrayLiteral("HRT");
}

QByteArray farewellBytes() {
    return QByteArrayLiteral("BYE");
}

// The length counts the body alone, without the mark and the digits: "BYE" becomes the mark,
// "000003" and "BYE", ten bytes in all. A body must stay below 1000000 bytes, because
// rightJustified() pads a short number but does not cut a long one, and a seventh digit would
// shift the body.
QByteArray framedControl(QByteArrayView body) {
    return FrameMark + QByteArray::number(body.size()).rightJustified(FrameLengthDigits, '0') +
           body.toByteArray();
}

// Rows count from 1, which leaves 0 free to mean none. While a game runs, or when LiderWinner is
// set, a new name from the peer renames no row.
int rowRenamedByPeer(const GameState& g) {
    const int row = g.LiderNewRow;
    if (g.gameMode != GameMode::None || g.gameOn || g.LiderWinner) return 0;
    return row >= 1 && row <= LiderRows ? row : 0;
}

QString receivedChat(const QString& payload) {
    // Line breaks come as CR LF or LF (or a lone CR); the box breaks lines at LF.
    QString text;
    text.reserve(std::min<qsizetype>(payload.size(), MaxChatLength));
    // The limit applies to the text after folding, so a CR LF counts as one character: "a\r\nb\rc"
    // becomes "a\nb\nc", five characters.
    for (qsizetype i = 0; i < payload.size() && text.size() < MaxChatLength; ++i) {
        if (payload[i] == u'\r') {
            text += u'\n';
            if (i + 1 < payload.size() && payload[i + 1] == u'\n') ++i;
        } else {
            text += payload[i];
        }
    }
    return text;
}

} // namespace tarnok
