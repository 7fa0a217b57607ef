import QtQuick
import Holdem
import Holdem.Ui

// One mini table: the table's name and stakes, the player's hole cards there
// (two or four, each big enough to read), the selection mark, the turn pulse
// with a glow, and a ring with the time left of the player's turn. The whole
// tile is one button: a tap brings its table to the screen.
NodeItem {
    id: root
    required property MiniTable tile
    property bool fourColour: false
    node: tile

    width: 136
    height: 96

    readonly property int shownCards: {
        let n = 0
        for (const card of root.tile.Cards)
            if (card.shown)
                ++n
        return n
    }
    // Each slot carries what it needs, so the delegate reads nothing outside itself.
    readonly property var cardSlots: {
        const list = []
        const size = root.shownCards > 2 ? 30 : 38
        for (const card of root.tile.Cards)
            list.push({ card: card, fourColour: root.fourColour, size: size })
        return list
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 14
        color: tapArea.pressed ? "#24493a" : "#183428"
        border.width: root.tile.imgSelected.shown ? 4 : 2
        border.color: root.tile.pulsing ? "#ff9f1c" : (root.tile.imgSelected.shown ? "#f2c14e" : "#3b5e4d")
        objectName: "miniTableFrame"

        // The selection mark: a gold tab under the tile's top edge.
        Rectangle {
            objectName: "imgSelected"
            visible: root.tile.imgSelected.shown
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: -2
            width: 44
            height: 8
            radius: 4
            color: "#f2c14e"
        }
    }

    // The glow of a pending turn.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -6
        radius: 18
        color: "transparent"
        border.width: 4
        border.color: "#aaff9f1c"
        visible: root.tile.pulsing
    }

    Text {
        id: title
        x: 10
        y: 6
        width: parent.width - 20 - (ring.visible ? ring.width : 0)
        text: root.tile.roomName
        color: "#f4efe2"
        font.pixelSize: 15 * TextScale.factor
        font.bold: true
        elide: Text.ElideRight
    }
    Text {
        x: 10
        anchors.top: title.bottom
        // The own stack once a hand named it, the stakes before.
        text: root.tile.ownStack >= 0 ? root.tile.ownStack.toFixed(2) : root.tile.stake
        color: root.tile.ownStack >= 0 ? "#7fe0a3" : "#d9b45a"
        font.pixelSize: 12 * TextScale.factor
        visible: root.shownCards === 0
    }

    // The hole cards, side by side at the bottom.
    Row {
        objectName: "miniTableCards"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        spacing: root.shownCards > 2 ? 2 : 6
        Repeater {
            model: root.cardSlots
            delegate: CardView {
                required property var modelData
                model: modelData.card
                fourColour: modelData.fourColour
                width: modelData.size
                height: width * 1.4
            }
        }
    }

    // The time left of the player's turn here.
    Canvas {
        id: ring
        objectName: "turnRing"
        width: 30
        height: 30
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 5
        visible: root.tile.turnPending
        property real fill: 0
        onFillChanged: requestPaint()
        onVisibleChanged: requestPaint()
        NumberAnimation {
            id: countdown
            target: ring
            property: "fill"
            to: 0
        }
        Connections {
            target: root.tile
            function onTurnChanged() {
                countdown.stop()
                const max = Math.max(root.tile.turnMaxSeconds, 0.001)
                ring.fill = Math.min(1, root.tile.turnSecondsLeft / max)
                if (root.tile.turnPending && root.tile.turnSecondsLeft > 0) {
                    countdown.duration = root.tile.turnSecondsLeft * 1000
                    countdown.from = ring.fill
                    countdown.start()
                }
            }
        }
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const r = width / 2 - 3
            ctx.lineWidth = 5
            ctx.strokeStyle = "#66000000"
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
            ctx.stroke()
            const f = Math.max(0, Math.min(1, fill))
            ctx.strokeStyle = Qt.hsla(0.33 * f, 0.85, 0.5, 1)
            ctx.lineCap = "round"
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * Math.max(f, 0.001))
            ctx.stroke()
        }
    }

    MouseArea {
        id: tapArea
        objectName: "miniTableButton"
        anchors.fill: parent
        onClicked: root.tile.OnMiniTableButtonTap()
        Accessible.role: Accessible.Button
        Accessible.name: root.tile.turnPending ? qsTr("%1, your turn").arg(root.tile.roomName) : root.tile.roomName
        Accessible.onPressAction: root.tile.OnMiniTableButtonTap()
    }
}
