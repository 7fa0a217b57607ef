pragma ComponentBehavior: Bound
import QtQuick
import Holdem
import Holdem.Ui

// The player's statistics: the four counts over two tabs, the leaderboard
// (position, name, winnings right-aligned) and the own games.
NodeItem {
    id: root
    required property StatisticsPanel panel
    node: panel

    component Count: Rectangle {
        id: count
        required property string label
        required property TextNode value
        width: 180
        height: 84
        radius: 14
        color: "#1c3327"
        Column {
            anchors.centerIn: parent
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: count.label
                color: "#a9bcb1"
                font.pixelSize: 18 * TextScale.factor
            }
            TextView {
                anchors.horizontalCenter: parent.horizontalCenter
                model: count.value
                defaultColor: "#f3d36b"
                font.pixelSize: 28 * TextScale.factor
                font.bold: true
            }
        }
    }

    Row {
        id: tabs
        spacing: 10
        Repeater {
            model: [qsTr("Leaderboard"), qsTr("My games")]
            delegate: Rectangle {
                id: tab
                required property int index
                required property string modelData
                width: 180
                height: Math.round(44 * TextScale.factor)
                radius: 10
                color: root.panel.selectedTab === index ? "#d4af37" : "#1c3327"
                Text {
                    anchors.centerIn: parent
                    text: tab.modelData
                    color: root.panel.selectedTab === tab.index ? "#13241b" : "#f4f6f8"
                    font.pixelSize: 20 * TextScale.factor
                    font.bold: true
                }
                TapHandler { onTapped: root.panel.SelectedOptionButtonTap(tab.index) }
            }
        }
    }

    Item {
        anchors.top: tabs.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        // The leaderboard.
        NodeItem {
            anchors.fill: parent
            node: root.panel.SelectedGameTableList(0)
            Row {
                id: header
                width: parent.width
                height: 30
                Text { width: parent.width * 0.15; text: qsTr("Rank"); color: "#a9bcb1"; font.pixelSize: 18 * TextScale.factor }
                Text { width: parent.width * 0.55; text: qsTr("Player"); color: "#a9bcb1"; font.pixelSize: 18 * TextScale.factor }
                Text {
                    width: parent.width * 0.3
                    text: qsTr("Winnings")
                    horizontalAlignment: Text.AlignRight
                    color: "#a9bcb1"
                    font.pixelSize: 18 * TextScale.factor
                }
            }
            Text {
                anchors.centerIn: parent
                visible: root.panel.rows.count === 0
                text: qsTr("Nobody has won chips on this server yet.")
                color: "#a9bcb1"
                font.pixelSize: 22 * TextScale.factor
            }
            ListView {
                anchors.top: header.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                clip: true
                spacing: 4
                model: root.panel.rows
                delegate: NodeItem {
                    id: line
                    required property int index
                    required property LeaderBoardListData row
                    node: row
                    width: ListView.view.width
                    height: Math.round(40 * TextScale.factor)
                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: line.index % 2 === 1 ? "#112219" : "#18302a"
                    }
                    Row {
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        TextView { width: parent.width * 0.15; height: parent.height; model: line.row.Postion; defaultColor: "#f3d36b" }
                        TextView { width: parent.width * 0.55; height: parent.height; model: line.row.Player }
                        TextView {
                            width: parent.width * 0.3
                            height: parent.height
                            model: line.row.Amount
                            defaultColor: "#7fe0a0"
                            horizontalAlignment: Text.AlignRight
                        }
                    }
                }
            }
        }

        // The own games.
        NodeItem {
            anchors.fill: parent
            node: root.panel.SelectedGameTableList(1)
            Row {
                spacing: 16
                Count { label: qsTr("Played"); value: root.panel.NoOfPlayedGames }
                Count { label: qsTr("Won"); value: root.panel.WinGames }
                Count { label: qsTr("Lost"); value: root.panel.LoseGames }
                Count { label: qsTr("Position"); value: root.panel.MyPosition }
            }
        }
    }
}
