import QtQuick
import Holdem
import Holdem.Ui

// One card, drawn here rather than from pictures: a white rounded card with
// the rank at the top left and a big suit in the middle, or a patterned back.
// The model's picture names what to draw ("card/AS", "card/TD", "card/back");
// a name that is not a card draws nothing. The card turns with the model
// (NodeItem applies its rotation, the flip included). With the four-colour
// deck the suit is also marked by shape for players who do not tell the
// colours apart: a larger suit under the rank and a tab in the top right
// corner with the suit in white on its colour, both readable at the smallest
// card the table draws.
NodeItem {
    id: root
    required property PokerCard model
    node: model

    Accessible.role: Accessible.Graphic
    Accessible.name: root.model ? root.model.spokenName : ""
    Accessible.ignored: !picture.visible || Accessible.name === ""

    // Four-colour deck: hearts red, diamonds blue, clubs green, spades black.
    property bool fourColour: false
    property color backColour: "#8e1b2c"

    implicitWidth: 100
    implicitHeight: 140

    readonly property string sprite: root.model && root.model.card ? root.model.card.sprite : ""
    readonly property bool showsBack: sprite === "card/back"
    readonly property var face: {
        const m = /^card\/([2-9TJQKA])([SDCH])$/.exec(sprite)
        return m ? { rank: m[1], suit: m[2] } : null
    }
    readonly property string rankText: face ? (face.rank === "T" ? "10" : face.rank) : ""
    readonly property string suitText: {
        if (!face)
            return ""
        switch (face.suit) {
        case "S": return "\u2660"
        case "H": return "\u2665"
        case "D": return "\u2666"
        default: return "\u2663"
        }
    }
    readonly property color inkColour: {
        if (!face)
            return "#111111"
        switch (face.suit) {
        case "H": return "#d0141f"
        case "D": return root.fourColour ? "#1554c8" : "#d0141f"
        case "C": return root.fourColour ? "#17883a" : "#111111"
        default: return "#111111"
        }
    }

    Item {
        id: picture
        objectName: "cardPicture"
        anchors.fill: parent
        visible: root.model && root.model.card ? root.model.card.shown : false
        opacity: root.model && root.model.card ? root.model.card.opacity : 1

        Rectangle {
            id: faceSide
            objectName: "cardFace"
            anchors.fill: parent
            visible: root.face !== null
            radius: width * 0.1
            color: "#ffffff"
            border.color: "#b8bec6"
            border.width: Math.max(1, width * 0.015)

            Text {
                id: rankLabel
                objectName: "rankLabel"
                x: parent.width * 0.08
                y: parent.height * 0.02
                text: root.rankText
                color: root.inkColour
                font.pixelSize: parent.height * 0.3
                font.bold: true
                font.letterSpacing: root.rankText.length > 1 ? -parent.width * 0.04 : 0
            }
            Text {
                objectName: "cornerSuit"
                anchors.horizontalCenter: rankLabel.horizontalCenter
                y: rankLabel.y + rankLabel.height * 0.82
                text: root.suitText
                color: root.inkColour
                font.pixelSize: parent.height * (root.fourColour ? 0.2 : 0.15)
            }
            // The four-colour deck's suit tab: the shape in white on the
            // suit's colour, so the suit reads without telling colours apart.
            Rectangle {
                objectName: "suitTab"
                visible: root.fourColour
                width: Math.max(13, parent.width * 0.3)
                height: width
                x: parent.width - width - parent.width * 0.05
                y: parent.width * 0.05
                radius: width * 0.25
                color: root.inkColour
                Text {
                    objectName: "suitTabGlyph"
                    anchors.centerIn: parent
                    text: root.suitText
                    color: "#ffffff"
                    font.pixelSize: parent.height * 0.95
                }
            }
            Text {
                id: suitLabel
                objectName: "suitLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.horizontalCenterOffset: parent.width * 0.1
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: parent.height * 0.12
                text: root.suitText
                color: root.inkColour
                font.pixelSize: parent.height * 0.5
            }
        }

        Rectangle {
            id: backSide
            objectName: "cardBack"
            anchors.fill: parent
            visible: root.showsBack
            radius: width * 0.1
            color: "#ffffff"
            border.color: "#b8bec6"
            border.width: Math.max(1, width * 0.015)

            // The field in the back colour with its lattice of diamonds,
            // painted once for the card's size.
            CardBackPattern {
                id: backField
                objectName: "backLattice"
                anchors.fill: parent
                anchors.margins: parent.width * 0.07
                radius: parent.radius * 0.6
                color: root.backColour

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: parent.width * 0.06
                    radius: parent.radius * 0.6
                    color: "transparent"
                    border.color: "#ffffff"
                    border.width: Math.max(1, parent.width * 0.025)
                    opacity: 0.85
                }
            }
        }
    }
}
