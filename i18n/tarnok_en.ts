<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Tarnok</name>
    <message>
        <source>Компьютер (Профессионал)</source>
        <translation>Computer (Professional)</translation>
    </message>
    <message>
        <source>Компьютер (Новичок)</source>
        <translation>Computer (Novice)</translation>
    </message>
    <message>
        <source>Компьютер (Специалист)</source>
        <translation>Computer (Intermediate)</translation>
    </message>
    <message>
        <source>Соперник еще не расставил корабли</source>
        <translation>The opponent is still placing ships</translation>
    </message>
    <message>
        <source>Соперник стреляет</source>
        <translation>Opponent&apos;s turn</translation>
    </message>
    <message>
        <source>Соперник расставил корабли. Вы стреляете</source>
        <translation>The opponent is ready. Your turn</translation>
    </message>
    <message>
        <source>Соперник расставил корабли. Он стреляет</source>
        <translation>The opponent is ready. Their turn</translation>
    </message>
    <message>
        <source>Стреляет соперник</source>
        <translation>Opponent&apos;s turn</translation>
    </message>
    <message>
        <source>Вы выиграли!</source>
        <translation>You won!</translation>
    </message>
    <message>
        <source>Вы проиграли!</source>
        <translation>You lost!</translation>
    </message>
    <message>
        <source>Отмена перемещения корабля</source>
        <translation>Ship move cancelled</translation>
    </message>
    <message>
        <source>Перемещайте корабль левой кнопкой мыши</source>
        <translation>Drag the ship with the left mouse button</translation>
    </message>
    <message>
        <source>Ваш целый корабль</source>
        <translation>Your intact ship</translation>
    </message>
    <message>
        <source>Ваш раненый корабль</source>
        <translation>Your damaged ship</translation>
    </message>
    <message>
        <source>Ваш убитый корабль</source>
        <translation>Your sunk ship</translation>
    </message>
    <message>
        <source>Корабль успешно перемещен</source>
        <translation>Ship moved</translation>
    </message>
    <message>
        <source>Здесь корабль повернуть нельзя</source>
        <translation>The ship cannot turn here</translation>
    </message>
    <message>
        <source>Корабль успешно повернут</source>
        <translation>Ship turned</translation>
    </message>
    <message>
        <source>Расставте свои корабли и нажмите кнопку &quot;Готово&quot;</source>
        <translation>Place your ships and press &quot;Ready&quot;</translation>
    </message>
    <message>
        <source>Здесь корабль поместить можно</source>
        <translation>The ship can go here</translation>
    </message>
    <message>
        <source>Здесь корабль поместить нельзя</source>
        <translation>The ship cannot go here</translation>
    </message>
    <message>
        <source>Вы стреляете</source>
        <translation>Your turn</translation>
    </message>
    <message>
        <source>Готов к игре</source>
        <translation>Ready to play</translation>
    </message>
    <message>
        <source>Соединение отсутствует </source>
        <translation>No connection </translation>
    </message>
    <message>
        <source>Соединение установлено </source>
        <translation>Connected </translation>
    </message>
    <message>
        <source>Вы</source>
        <translation>You</translation>
    </message>
    <message>
        <source>АБВГДЕЖЗИК</source>
        <translation>ABCDEFGHIJ</translation>
    </message>
    <message>
        <source>Порт %1 вне диапазона 1..65535</source>
        <translation>Port %1 is outside 1..65535</translation>
    </message>
    <message>
        <source>Не указан адрес компьютера соперника</source>
        <translation>The opponent&apos;s computer address is missing</translation>
    </message>
    <message>
        <source>Сетевой модуль игры не загружен</source>
        <translation>The game&apos;s network module is not loaded</translation>
    </message>
    <message>
        <source>Связь восстанавливается </source>
        <translation>Reconnecting </translation>
    </message>
    <message>
        <source>Закончить текущую игру?</source>
        <translation>End the current game?</translation>
    </message>
    <message>
        <source>Корабли соперника расставлены не по правилам! Игра по сети прекращена.</source>
        <translation>The opponent&apos;s ships break the rules! The network game is over.</translation>
    </message>
    <message>
        <source>Связь с соперником потеряна и не восстановилась! Игра по сети прекращена.</source>
        <translation>The connection to the opponent was lost and could not be restored! The network game is over.</translation>
    </message>
    <message>
        <source>Адмирал</source>
        <translation>Admiral</translation>
    </message>
    <message>
        <source>О программе %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>© 2026 Разработчики Тарнока</source>
        <translation>© 2026 The Tarnok developers</translation>
    </message>
    <message>
        <source>Отправить сообщение</source>
        <translation>Send a message</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Адмиралы</source>
        <translation>Admirals</translation>
    </message>
    <message>
        <source>Место</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Выстрелы</source>
        <translation>Shots</translation>
    </message>
    <message>
        <source>Чат</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Ваши сообщения:</source>
        <translation>Your messages:</translation>
    </message>
    <message>
        <source>Сообщения соперника:</source>
        <translation>Opponent&apos;s messages:</translation>
    </message>
    <message>
        <source>Черный</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Синий</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Зеленый</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Красный</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Коричневый</source>
        <translation>Brown</translation>
    </message>
    <message>
        <source>Фиолетовый</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Тарнок</source>
        <translation>Tarnok</translation>
    </message>
    <message>
        <source>Изменить Ваше имя по двойному щелчку мыши</source>
        <translation>Double-click to change your name</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Игра с компьютером</source>
        <translation>Play the Computer</translation>
    </message>
    <message>
        <source>Игра по сети</source>
        <translation>Play over the Network</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Опции</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Сложность</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Профессионал</source>
        <translation>Professional</translation>
    </message>
    <message>
        <source>Специалист</source>
        <translation>Intermediate</translation>
    </message>
    <message>
        <source>Новичок</source>
        <translation>Novice</translation>
    </message>
    <message>
        <source>Анимация</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>Бомбы</source>
        <translation>Bombs</translation>
    </message>
    <message>
        <source>Взрывы</source>
        <translation>Explosions</translation>
    </message>
    <message>
        <source>Цвет Ваш</source>
        <translation>Your Color</translation>
    </message>
    <message>
        <source>Случайный</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>Цвет соперника</source>
        <translation>Opponent&apos;s Color</translation>
    </message>
    <message>
        <source>Звук</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Пустые клетки</source>
        <translation>Empty Cells</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Вызов справки</source>
        <translation>Show Help</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Не удалось прочитать настройки из файла %1.
Игра идет с настройками по умолчанию, и изменения настроек не будут сохранены.</source>
        <translation>Could not read the settings from the file %1.
The game runs with the default settings, and changes to the settings will not be saved.</translation>
    </message>
    <message>
        <source>Не удалось сохранить настройки в файл %1</source>
        <translation>Could not save the settings to the file %1</translation>
    </message>
    <message>
        <source>Завершить расстановку кораблей</source>
        <translation>Finish placing the ships</translation>
    </message>
    <message>
        <source>Автоматическая расстановка кораблей</source>
        <translation>Place the ships automatically</translation>
    </message>
    <message>
        <source>Игра по сети недоступна: не загружен сетевой модуль игры</source>
        <translation>Network play is unavailable: the game&apos;s network module is not loaded</translation>
    </message>
    <message>
        <source>Настройка игры по сети</source>
        <translation>Setting up a network game</translation>
    </message>
    <message>
        <source>Соперник (сеть)</source>
        <translation>Opponent (network)</translation>
    </message>
    <message>
        <source>Неверный номер порта %1: номер порта должен быть от 1 до 65535. Его задает параметр LocalPortNum в файле настроек%2</source>
        <translation>Wrong port number %1: the port number must be from 1 to 65535. It is set by LocalPortNum in the settings file%2</translation>
    </message>
    <message>
        <source>Введите Ваше имя!</source>
        <translation>Enter your name!</translation>
    </message>
    <message>
        <source>Установите Ваш компьютер клиентом и повторите соединение!</source>
        <translation>Make your computer the client and connect again!</translation>
    </message>
    <message>
        <source>Введите IP адрес компьютера соперника и повторите соединение!</source>
        <translation>Enter the IP address of the opponent&apos;s computer and connect again!</translation>
    </message>
    <message>
        <source>Соединиться с компьютером соперника не удалось</source>
        <translation>Could not connect to the opponent&apos;s computer</translation>
    </message>
    <message>
        <source>Попытка установить соединение...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>Введите Ваше имя и нажмите &quot;Enter&quot;</source>
        <translation>Type your name and press &quot;Enter&quot;</translation>
    </message>
    <message>
        <source>Файл справки %1 не найден</source>
        <translation>Help file %1 not found</translation>
    </message>
    <message>
        <source>Не верный путь к файлу справки %1</source>
        <translation>Wrong path to the help file %1</translation>
    </message>
    <message>
        <source>Ошибка при открытии файла справки %1</source>
        <translation>Error opening the help file %1</translation>
    </message>
    <message>
        <source>Эта клетка пустая</source>
        <translation>This cell is empty</translation>
    </message>
    <message>
        <source>Вы сюда уже стреляли</source>
        <translation>You have shot here already</translation>
    </message>
    <message>
        <source>Раненый корабль соперника</source>
        <translation>Opponent&apos;s damaged ship</translation>
    </message>
    <message>
        <source>Убитый корабль соперника</source>
        <translation>Opponent&apos;s sunk ship</translation>
    </message>
    <message>
        <source>Сюда стрелял соперник</source>
        <translation>The opponent shot here</translation>
    </message>
    <message>
        <source>Ваше море</source>
        <translation>Your sea</translation>
    </message>
    <message>
        <source>Параметры сети</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Ваше имя</source>
        <translation>Your name</translation>
    </message>
    <message>
        <source>IP Вашего компьютера</source>
        <translation>Your computer&apos;s IP</translation>
    </message>
    <message>
        <source>IP компьютера соперника</source>
        <translation>Opponent&apos;s computer IP</translation>
    </message>
    <message>
        <source>Ваш компьютер сервер</source>
        <translation>You are the server</translation>
    </message>
    <message>
        <source>Ваш компьютер клиент</source>
        <translation>You are the client</translation>
    </message>
    <message>
        <source>Соединение...</source>
        <translation>Connect...</translation>
    </message>
    <message>
        <source>Море соперника</source>
        <translation>Opponent&apos;s sea</translation>
    </message>
    <message numerus="yes">
        <source>Корабль, %n клетка</source>
        <translation>
            <numerusform>Ship, %n cell</numerusform>
            <numerusform>Ship, %n cells</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, мимо</source>
        <translation>%1, miss</translation>
    </message>
    <message>
        <source>%1, ранен</source>
        <translation>%1, hit</translation>
    </message>
    <message>
        <source>%1, убит</source>
        <translation>%1, sunk</translation>
    </message>
    <message>
        <source>%1, пусто</source>
        <translation>%1, empty</translation>
    </message>
    <message>
        <source>%1, корабль</source>
        <translation>%1, ship</translation>
    </message>
    <message>
        <source>Соперник </source>
        <translation>Opponent </translation>
    </message>
    <message>
        <source>Корабли</source>
        <translation>Ships</translation>
    </message>
    <message>
        <source>Всего</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Попаданий</source>
        <translation>Hits</translation>
    </message>
    <message>
        <source>Промахов</source>
        <translation>Misses</translation>
    </message>
    <message>
        <source>Целые</source>
        <translation>Intact</translation>
    </message>
    <message>
        <source>Раненые</source>
        <translation>Damaged</translation>
    </message>
    <message>
        <source>Убитые</source>
        <translation>Sunk</translation>
    </message>
    <message>
        <source>Повернуть</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>Готово</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Авто</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>м</source>
        <comment>mark of a missed cell</comment>
        <translation>m</translation>
    </message>
    <message>
        <source>р</source>
        <comment>mark of a hit ship cell</comment>
        <translation>h</translation>
    </message>
    <message>
        <source>у</source>
        <comment>mark of a sunk ship cell</comment>
        <translation>s</translation>
    </message>
    <message>
        <source>%1  Версия %2</source>
        <translation>%1  Version %2</translation>
    </message>
    <message>
        <source>Доступная физическая память: %1 КБ</source>
        <translation>Available physical memory: %1 KB</translation>
    </message>
    <message>
        <source>Компьютер соперника не отвечает</source>
        <translation>The opponent&apos;s computer does not answer</translation>
    </message>
    <message>
        <source>Не удалось соединиться с «%1»: компьютер с таким именем не найден</source>
        <translation>Could not connect to “%1”: no computer of that name was found</translation>
    </message>
    <message>
        <source>Не удалось соединиться с «%1»: до этого адреса нет пути по сети</source>
        <translation>Could not connect to “%1”: the network has no way to that address</translation>
    </message>
    <message>
        <source>Не удалось соединиться с «%1»: компьютер не отвечает</source>
        <translation>Could not connect to “%1”: the computer does not answer</translation>
    </message>
    <message>
        <source>Не удалось соединиться с «%1»: %2</source>
        <translation>Could not connect to “%1”: %2</translation>
    </message>
    <message>
        <source>Ожидание сервера %1 на порту %2... (Esc - отмена)</source>
        <translation>Waiting for the server %1 on port %2... (Esc cancels)</translation>
    </message>
    <message>
        <source>Место %1</source>
        <translation>Place %1</translation>
    </message>
    <message>
        <source>выстрелов %1</source>
        <translation>%1 shots</translation>
    </message>
    <message>
        <source>Компьютер</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Соперник</source>
        <translation>Opponent</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Счёт %1 : %2, выстрелов %3</source>
        <translation>Score %1 : %2, %3 shots</translation>
    </message>
    <message>
        <source>%1, выстрелов %2</source>
        <translation>%1, %2 shots</translation>
    </message>
    <message>
        <source>%1, %2, выстрелов %3</source>
        <translation>%1, %2, %3 shots</translation>
    </message>
    <message>
        <source>После двоеточия не указан порт</source>
        <translation>No port after the colon</translation>
    </message>
    <message>
        <source>Порт «%1» не число</source>
        <translation>The port “%1” is not a number</translation>
    </message>
    <message>
        <source>Нет закрывающей скобки «]» в адресе</source>
        <translation>The address has no closing bracket “]”</translation>
    </message>
    <message>
        <source>После адреса в скобках ожидается «:» и порт, а не «%1»</source>
        <translation>After the address in brackets a “:” and a port are expected, not “%1”</translation>
    </message>
    <message>
        <source>Роутер перенаправил внешний порт %1 на этот компьютер (%2), но не сообщил свой внешний адрес</source>
        <translation>The router forwarded its external port %1 to this computer (%2) but did not give its external address</translation>
    </message>
    <message>
        <source>Роутер перенаправил порт (%3): соперник в интернете подключается к %1:%2</source>
        <translation>The router forwarded the port (%3): a partner on the internet connects to %1:%2</translation>
    </message>
    <message>
        <source>Роутер отказал в перенаправлении порта</source>
        <translation>The router refused to forward the port</translation>
    </message>
    <message>
        <source>Роутер отказал в перенаправлении порта: %1</source>
        <translation>The router refused to forward the port: %1</translation>
    </message>
    <message>
        <source>У роутера нет публичного внешнего адреса (например, перед ним трансляция адресов провайдера): соперник в интернете подключиться не сможет</source>
        <translation>The router has no public external address (for example, the provider translates addresses in front of it): a partner on the internet cannot connect</translation>
    </message>
    <message>
        <source>Внешний адрес роутера %1 не публичный (перед ним трансляция адресов провайдера): соперник в интернете подключиться не сможет</source>
        <translation>The router&apos;s external address %1 is not public (the provider translates addresses in front of it): a partner on the internet cannot connect</translation>
    </message>
    <message>
        <source>Роутер, перенаправляющий порты, не найден</source>
        <translation>No router that forwards ports was found</translation>
    </message>
    <message>
        <source>Адреса IPv6 этого компьютера для соперника в интернете: %1</source>
        <translation>This computer&apos;s IPv6 addresses for a partner on the internet: %1</translation>
    </message>
    <message>
        <source>Высокая контрастность</source>
        <translation>High contrast</translation>
    </message>
    <message>
        <source>Перенаправить порт на роутере</source>
        <translation>Forward the port on the router</translation>
    </message>
    <message>
        <source>Роутер пропустит к Вам соперника из интернета</source>
        <translation>The router lets a partner on the internet reach you</translation>
    </message>
    <message>
        <source>Игра через интернет</source>
        <translation>Game over the internet</translation>
    </message>
    <message>
        <source>Адрес для интернета</source>
        <translation>Internet address</translation>
    </message>
    <message>
        <source>Копировать адрес</source>
        <translation>Copy the address</translation>
    </message>
    <message>
        <source>Запрос к роутеру о перенаправлении порта...</source>
        <translation>Asking the router to forward the port...</translation>
    </message>
    <message>
        <source>Крупнее</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>Мельче</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>Обычный размер</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Ответы соперника не сходятся с его флотом! Игра по сети прекращена.</source>
        <translation>The opponent&apos;s answers do not agree with its fleet! The network game is over.</translation>
    </message>
    <message>
        <source>Соперник ушёл до проверки своего флота! Игра по сети прекращена.</source>
        <translation>The opponent left before its fleet could be checked! The network game is over.</translation>
    </message>
    <message>
        <source>Проверка флота соперника</source>
        <translation>Checking the opponent&apos;s fleet</translation>
    </message>
</context>
</TS>
