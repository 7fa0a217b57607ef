import QtQuick
import Holdem

// The strip of mini tables at the top-left corner, offset by the manager
// (224 over the lobby, where the tiles also keep clear of the player's name
// and chips; none over the table screen), with the add-table button after
// the last tile over the table screen.
Item {
    id: root
    required property TableManager manager
    property bool fourColour: false
    // The lobby header's name and chips reach a little past the offset.
    property int lobbyInset: 56

    objectName: "multiTableStrip"
    visible: manager.shown && manager.overScreen
    x: manager.stripOffset + (manager.stripOffset > 0 ? lobbyInset : 0)
    y: 0
    width: row.width
    height: row.height

    readonly property var tileSlots: {
        const list = []
        for (const tile of root.manager.MiniTables)
            list.push({ tile: tile, fourColour: root.fourColour })
        return list
    }

    Row {
        id: row
        padding: 6
        spacing: 8

        Repeater {
            model: root.tileSlots
            delegate: MiniTableView {
                required property var modelData
                tile: modelData.tile
                fourColour: modelData.fourColour
            }
        }

        Rectangle {
            objectName: "buttonAddTable"
            visible: root.manager.buttonAddTable.shown
            width: 64
            height: 96
            radius: 14
            color: addArea.pressed ? "#2d5141" : "#1d3a2d"
            border.color: "#d9b45a"
            border.width: 2
            Text {
                anchors.centerIn: parent
                text: "+"
                color: "#f2c14e"
                font.pixelSize: 40
                font.bold: true
            }
            MouseArea {
                id: addArea
                anchors.fill: parent
                onClicked: root.manager.buttonAddTable.click()
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Add a table")
                Accessible.onPressAction: root.manager.buttonAddTable.click()
            }
        }
    }
}
