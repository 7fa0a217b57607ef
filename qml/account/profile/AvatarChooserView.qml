pragma ComponentBehavior: Bound
import QtQuick
import Holdem

// The avatar chooser: every avatar in a grid, the pick ringed in gold.
AccountPopup {
    id: root
    required property SelectedAvatarPnel panel
    node: panel
    title: qsTr("Choose Avatar")
    cardWidth: Math.min(720, width - 40)
    cardHeight: Math.min(560, height - 40)

    readonly property int columns: cardWidth > 600 ? 6 : 4
    readonly property real cell: Math.floor((cardWidth - 48) / columns)

    Grid {
        id: grid
        anchors.horizontalCenter: parent.horizontalCenter
        columns: root.columns
        Repeater {
            model: root.panel.avatarCount
            delegate: Item {
                id: tile
                required property int index
                width: root.cell
                height: root.cell
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.width - 6
                    height: width
                    radius: width / 2
                    color: "transparent"
                    border.color: "#f3d36b"
                    border.width: 5
                    visible: root.panel.SelectedAvatarTabs(tile.index).shown
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.width - 22
                    height: width
                    radius: width / 2
                    color: ["#3f7cac", "#b5523b", "#4f9d69", "#8e5ea2", "#c49a2c", "#2d8c8c",
                            "#a24f6d", "#5d6fb0", "#7a8f3a", "#b0703c", "#3c8fbf", "#9c3f3f"][tile.index % 12]
                    border.color: "#d4af37"
                    border.width: 2
                    Text {
                        anchors.centerIn: parent
                        text: "\u263A"
                        color: "#ffffff"
                        font.pixelSize: parent.height * 0.55
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.panel.ProfileImageSet(tile.index)
                }
            }
        }
    }
    PanelButtons {
        anchors.bottom: parent.bottom
        closeButton: root.panel.btnClose
        confirmButton: root.panel.btnSelect
    }
}
