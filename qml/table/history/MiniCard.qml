import QtQuick

// A small card face drawn from its picture name ("card/AS", "card/back"):
// rank at the top, suit below, red or black (four colours when asked).
Rectangle {
    id: root
    required property string sprite
    property bool fourColour: false

    width: 34
    height: 48
    radius: 4
    readonly property var face: {
        const m = /^card\/([2-9TJQKA])([SDCH])$/.exec(root.sprite)
        return m ? { rank: m[1], suit: m[2] } : null
    }
    readonly property bool back: root.sprite === "card/back"
    color: back ? "#8e1b2c" : "#fbfaf6"
    border.color: back ? "#f4e3b5" : "#9a9486"
    border.width: 1
    visible: back || face !== null
    readonly property color ink: {
        if (!face)
            return "#111111"
        switch (face.suit) {
        case "H": return "#d0141f"
        case "D": return root.fourColour ? "#1554c8" : "#d0141f"
        case "C": return root.fourColour ? "#17883a" : "#111111"
        default: return "#111111"
        }
    }
    Accessible.role: Accessible.Graphic
    Accessible.name: face ? face.rank + face.suit : ""
    Column {
        anchors.centerIn: parent
        visible: root.face !== null
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.face ? (root.face.rank === "T" ? "10" : root.face.rank) : ""
            color: root.ink
            font.pixelSize: root.height * 0.36
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: {
                if (!root.face)
                    return ""
                switch (root.face.suit) {
                case "S": return "\u2660"
                case "H": return "\u2665"
                case "D": return "\u2666"
                default: return "\u2663"
                }
            }
            color: root.ink
            font.pixelSize: root.height * 0.34
        }
    }
}
