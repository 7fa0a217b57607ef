import QtQuick
import Holdem
import Holdem.Ui

// The tournament details over the lobby: the facts on the left with
// register or unregister, the four tabs on the right, each a list of rows
// with its column header (rank first, amounts to the right).
SubScreenCard {
    id: root
    required property DetailsTournament panel
    node: panel

    readonly property color labelColor: "#a9bcb1"
    readonly property color gold: "#f3d36b"

    component Fact: Row {
        id: fact
        required property string label
        required property TextNode value
        property color valueColor: "#f4f6f8"
        width: parent ? parent.width : 300
        height: Math.round(38 * TextScale.factor)
        Text {
            width: parent.width * 0.36
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: fact.label
            color: "#a9bcb1"
            font.pixelSize: 20 * TextScale.factor
        }
        TextView {
            width: parent.width * 0.64
            height: parent.height
            model: fact.value
            defaultColor: fact.valueColor
            horizontalAlignment: Text.AlignRight
            font.pixelSize: 22 * TextScale.factor
            font.bold: true
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.round(14 * TextScale.factor)
        }
    }

    component TabButton: Rectangle {
        id: tab
        required property string label
        property bool selected: false
        signal picked()
        width: parent ? (parent.width - 24) / 4 : 120
        height: Math.round(52 * TextScale.factor)
        radius: 10
        color: tab.selected ? "#d4af37" : "#1c3327"
        Text {
            anchors.centerIn: parent
            text: tab.label
            color: tab.selected ? "#13241b" : "#f4f6f8"
            font.pixelSize: 22 * TextScale.factor
            font.bold: true
        }
        MouseArea {
            anchors.fill: parent
            onClicked: tab.picked()
        }
        Accessible.role: Accessible.PageTab
        Accessible.name: tab.label
    }

    component HeaderText: Text {
        height: parent ? parent.height : 40
        verticalAlignment: Text.AlignVCenter
        color: "#a9bcb1"
        font.pixelSize: 20 * TextScale.factor
        font.bold: true
    }

    component RowFrame: Rectangle {
        property bool odd: false
        radius: 8
        color: odd ? "#112219" : "#18302a"
    }

    // --- facts -------------------------------------------------------------------
    Column {
        id: facts
        width: parent.width * 0.36
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        spacing: 4
        TextView {
            width: parent.width
            model: root.panel.TournamentName
            defaultColor: root.gold
            font.pixelSize: 30 * TextScale.factor
            font.bold: true
            elide: Text.ElideRight
        }
        Item { width: 1; height: 8 }
        Fact { label: qsTr("Status"); value: root.panel.Status }
        Fact { label: qsTr("Registration"); value: root.panel.RegStatus }
        Fact { label: qsTr("Game"); value: root.panel.GameTypes }
        Fact { label: qsTr("Buy-in"); value: root.panel.BuyIn; valueColor: "#7fe0a0" }
        Fact { label: qsTr("Prize pool"); value: root.panel.PrizePool; valueColor: "#7fe0a0" }
        Fact { label: qsTr("Players"); value: root.panel.Players }
        Fact { label: qsTr("Min players"); value: root.panel.MinPlayers }
        Fact { label: qsTr("Max players"); value: root.panel.MaxPlayers }
        Fact {
            label: qsTr("Starts")
            value: root.panel.dateTime
            visible: root.panel.StartTimeRow.shown
        }
        Item { width: 1; height: 16 }
        Row {
            spacing: 12
            ButtonView {
                model: root.panel.RegisterButton
                width: 170
                height: Math.round(52 * TextScale.factor)
            }
            ButtonView {
                model: root.panel.UnRegisterButton
                width: 170
                height: Math.round(52 * TextScale.factor)
            }
            ButtonView {
                model: root.panel.BackButton
                width: 120
                height: Math.round(52 * TextScale.factor)
            }
        }
    }

    // --- tabs --------------------------------------------------------------------
    Item {
        id: tabArea
        anchors.left: facts.right
        anchors.leftMargin: 24
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        Row {
            id: tabs
            width: parent.width
            spacing: 8
            TabButton { label: qsTr("Players"); selected: root.panel.SelectedTab === 0; onPicked: root.panel.selectTab(0) }
            TabButton { label: qsTr("Tables"); selected: root.panel.SelectedTab === 1; onPicked: root.panel.selectTab(1) }
            TabButton { label: qsTr("Payouts"); selected: root.panel.SelectedTab === 2; onPicked: root.panel.selectTab(2) }
            TabButton { label: qsTr("Blinds"); selected: root.panel.SelectedTab === 3; onPicked: root.panel.selectTab(3) }
        }

        Item {
            id: header
            anchors.top: tabs.bottom
            anchors.topMargin: 12
            width: parent.width
            height: Math.round(40 * TextScale.factor)
            Row {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                visible: root.panel.SelectedTab === 0
                HeaderText { width: parent.width * 0.15; text: qsTr("Rank") }
                HeaderText { width: parent.width * 0.55; text: qsTr("Player") }
                HeaderText { width: parent.width * 0.30; text: qsTr("Winnings"); horizontalAlignment: Text.AlignRight }
            }
            Row {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                visible: root.panel.SelectedTab === 1
                HeaderText { width: parent.width * 0.7; text: qsTr("Table") }
            }
            Row {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                visible: root.panel.SelectedTab === 2
                HeaderText { width: parent.width * 0.3; text: qsTr("Place") }
                HeaderText { width: parent.width * 0.7; text: qsTr("Prize"); horizontalAlignment: Text.AlignRight }
            }
            Row {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                visible: root.panel.SelectedTab === 3
                HeaderText { width: parent.width * 0.2; text: qsTr("Level") }
                HeaderText { width: parent.width * 0.5; text: qsTr("Blinds") }
                HeaderText { width: parent.width * 0.3; text: qsTr("Minutes"); horizontalAlignment: Text.AlignRight }
            }
        }

        Item {
            id: lists
            anchors.top: header.bottom
            anchors.topMargin: 4
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            ListView {
                anchors.fill: parent
                visible: root.panel.PlayerDetailsTorunamentpanel.shown
                clip: true
                spacing: 4
                model: root.panel.PlayerDetailsTorunamentpanel.rows
                delegate: RowFrame {
                    id: playerRow
                    required property PlayerDetailsTorunamentObj row
                    required property int index
                    odd: index % 2 === 1
                    width: ListView.view.width
                    height: Math.round(48 * TextScale.factor)
                    Row {
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        LobbyCell { model: playerRow.row.Rank; width: parent.width * 0.15; defaultColor: "#f3d36b" }
                        TextView {
                            model: playerRow.row.Player
                            width: parent.width * 0.55
                            height: parent.height
                            font.pixelSize: 22 * TextScale.factor
                            elide: Text.ElideRight
                        }
                        TextView {
                            model: playerRow.row.Winnings
                            width: parent.width * 0.30
                            height: parent.height
                            horizontalAlignment: Text.AlignRight
                            defaultColor: "#7fe0a0"
                            font.pixelSize: 22 * TextScale.factor
                        }
                    }
                }
            }
            ListView {
                anchors.fill: parent
                visible: root.panel.TournamentTableDetails.shown
                clip: true
                spacing: 4
                model: root.panel.TournamentTableDetails.rows
                delegate: RowFrame {
                    id: tableRow
                    required property TableDetailsObj row
                    required property int index
                    odd: index % 2 === 1
                    width: ListView.view.width
                    height: Math.round(56 * TextScale.factor)
                    TextView {
                        model: tableRow.row.TableName
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        width: parent.width * 0.7
                        height: parent.height
                        font.pixelSize: 22 * TextScale.factor
                    }
                    ButtonView {
                        model: tableRow.row.join
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: 120
                        height: Math.round(44 * TextScale.factor)
                    }
                }
            }
            ListView {
                anchors.fill: parent
                visible: root.panel.payoutDetailsPanel.shown
                clip: true
                spacing: 4
                model: root.panel.payoutDetailsPanel.rows
                delegate: RowFrame {
                    id: payoutRow
                    required property PayOutDetailsObj row
                    required property int index
                    odd: index % 2 === 1
                    width: ListView.view.width
                    height: Math.round(48 * TextScale.factor)
                    Row {
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        LobbyCell { model: payoutRow.row.Rank; width: parent.width * 0.3; defaultColor: "#f3d36b" }
                        TextView {
                            model: payoutRow.row.Amount
                            width: parent.width * 0.7
                            height: parent.height
                            horizontalAlignment: Text.AlignRight
                            defaultColor: "#7fe0a0"
                            font.pixelSize: 22 * TextScale.factor
                        }
                    }
                }
            }
            ListView {
                anchors.fill: parent
                visible: root.panel.BlindDetailsPanel.shown
                clip: true
                spacing: 4
                model: root.panel.BlindDetailsPanel.rows
                delegate: RowFrame {
                    id: blindRow
                    required property BlindDetailsObj row
                    required property int index
                    odd: index % 2 === 1
                    width: ListView.view.width
                    height: Math.round(48 * TextScale.factor)
                    Row {
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        LobbyCell { model: blindRow.row.Rank; width: parent.width * 0.2; defaultColor: "#f3d36b" }
                        TextView {
                            model: blindRow.row.Blinds
                            width: parent.width * 0.5
                            height: parent.height
                            font.pixelSize: 22 * TextScale.factor
                        }
                        TextView {
                            model: blindRow.row.Duration
                            width: parent.width * 0.3
                            height: parent.height
                            horizontalAlignment: Text.AlignRight
                            font.pixelSize: 22 * TextScale.factor
                        }
                    }
                }
            }
        }
    }
}
